/*
 * Keeps a box as centre and half extents and works out its corners on demand. Encapsulate rebuilds
 * the box from corners, Contains and Intersects compare corners and count touching edges as
 * inside, and Transformed works on centre and extents directly.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box: centre and half extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size: a size of 4 along an axis is stored as an extent of 2.
    constexpr Bounds(const Vector3& center_, const Vector3& size)
        : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    // The old box stays inside the new one, so when gathering points start from the first of them,
    // not from a default box, whose own centre would be counted too.
    void Encapsulate(const Vector3& p) {
        const Vector3 lo{std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)};
        const Vector3 hi{std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)};
        *this = FromMinMax(lo, hi);
    }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, as they carry the lowest and highest value on each
        // axis.
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    // The box around this one after `m` (a local-to-world matrix) moved, turned and scaled it.
    Bounds Transformed(const Matrix4x4& m) const {
        const Vector3 c = m.MultiplyPoint(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row) {
            // Absolute values add up the farthest reach of any corner along this world axis.
            // Turned 45 degrees about y, extents (1, 1, 1) become about (1.41, 1, 1.41), so
            // repeated turning makes the box grow.
            e[row] = std::abs(m.at(row, 0)) * extents.x + std::abs(m.at(row, 1)) * extents.y +
                     std::abs(m.at(row, 2)) * extents.z;
        }
        Bounds out;
        // Set field by field because the constructor expects a full size and would halve these
        // extents.
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace engine
