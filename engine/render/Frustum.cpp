/*
 * Extracts six inward-facing planes from a view-projection matrix and tests boxes against them; a
 * point is inside a plane when dot(normal, point) + d is not negative.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

// Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
Frustum::Frustum(const Matrix4x4& m) {
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        // Even planes add the row and odd ones subtract it: i = 0 gives w + x >= 0, i = 1 gives w
        // - x >= 0.
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        Plane p;
        p.normal = {m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                    m.at(3, 2) + sign * m.at(row, 2)};
        p.d = m.at(3, 3) + sign * m.at(row, 3);
        const float length = p.normal.magnitude();
        if (length > 0.0f) {
            p.normal /= length;
            p.d /= length;
        }
        planes_[static_cast<size_t>(i)] = p;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes_) {
        // The box's half-size along the normal; a box just touching the plane still counts as
        // inside.
        const float reach = std::fabs(p.normal.x) * box.extents.x +
                            std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        if (Vector3::Dot(p.normal, box.center) + p.d < -reach) return false;
    }
    return true;
}

}  // namespace engine
