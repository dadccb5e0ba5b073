#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 2D affine map p' = (a·x + c·y + tx, b·x + d·y + ty): the local-to-screen pose of a widget.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space (clockwise on a y-down screen).
    static Affine2D Rotation(float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // A collapsed map (scale 0) inverts to the identity; callers treat it as hitting nothing.
    Affine2D inverse() const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Mean length scale, for picking the pixel size text is rasterised at.
    float uniformScale() const { return std::sqrt(std::fabs(determinant())); }
};

}  // namespace engine
