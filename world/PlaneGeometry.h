#pragma once

#include "engine/math/Vector3.h"

namespace city {

// Geometry on the ground plane (x, z), heights ignored, in the game's yaw convention: 0 faces
// +z, 90 faces +x.
class PlaneGeometry {
public:
    static engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);
    static engine::Vector3 Forward(float yaw);
    // Right of a driver facing `yaw`.
    static engine::Vector3 Right(float yaw);
    static engine::Vector3 RightOf(const engine::Vector3& direction) {
        return {direction.z, 0.0f, -direction.x};
    }
    static float YawOf(const engine::Vector3& direction);
    // Parameter 0..1 of the point of segment a-b nearest to (x, z).
    static float ProjectOnSegment(float x, float z, const engine::Vector3& a,
                                  const engine::Vector3& b);
    static float DistanceToSegment(float x, float z, const engine::Vector3& a,
                                   const engine::Vector3& b);
    // Inside a box of `size` (x across, z along) around `center`, turned by `yaw`.
    static bool InsideBox(float x, float z, const engine::Vector3& center,
                          const engine::Vector3& size, float yaw);
};

}  // namespace city
