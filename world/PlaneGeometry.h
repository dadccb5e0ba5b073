#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace city {

// Geometry on the ground plane (x, z), heights ignored, in the game's yaw convention: 0 faces
// +z, 90 faces +x. The distances are inline: lane look-ups measure thousands of segments a frame.
class PlaneGeometry {
public:
    static engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
        const float dx = a.x - b.x, dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }
    static engine::Vector3 Forward(float yaw);
    // Right of a driver facing `yaw`.
    static engine::Vector3 Right(float yaw);
    static engine::Vector3 RightOf(const engine::Vector3& direction) {
        return {direction.z, 0.0f, -direction.x};
    }
    static float YawOf(const engine::Vector3& direction);
    // Parameter 0..1 of the point of segment a-b nearest to (x, z).
    static float ProjectOnSegment(float x, float z, const engine::Vector3& a,
                                  const engine::Vector3& b) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float length2 = dx * dx + dz * dz;
        if (length2 <= 1e-12f) return 0.0f;
        return engine::Mathf::Clamp01(((x - a.x) * dx + (z - a.z) * dz) / length2);
    }
    static float DistanceToSegment(float x, float z, const engine::Vector3& a,
                                   const engine::Vector3& b) {
        const float t = ProjectOnSegment(x, z, a, b);
        const float px = a.x + (b.x - a.x) * t - x, pz = a.z + (b.z - a.z) * t - z;
        return std::sqrt(px * px + pz * pz);
    }
    // Inside a box of `size` (x across, z along) around `center`, turned by `yaw`.
    static bool InsideBox(float x, float z, const engine::Vector3& center,
                          const engine::Vector3& size, float yaw);
};

}  // namespace city
