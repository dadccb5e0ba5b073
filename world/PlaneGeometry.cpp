/*
 * Turns yaw angles into ground directions and back, and tests a point against a turned box by
 * measuring it along the box's own axes.
 */
#include "world/PlaneGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace city {

engine::Vector3 PlaneGeometry::Forward(float yaw) {
    const float r = yaw * engine::Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

engine::Vector3 PlaneGeometry::Right(float yaw) {
    return RightOf(Forward(yaw));
}

float PlaneGeometry::YawOf(const engine::Vector3& direction) {
    // A direction straight up or down has no yaw and gets 0.
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    // The result lies between -180 and 180, so a yaw of 270 comes back as -90.
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

bool PlaneGeometry::InsideBox(float x, float z, const engine::Vector3& center,
                              const engine::Vector3& size, float yaw) {
    const engine::Vector3 d{x - center.x, 0.0f, z - center.z};
    const float along = engine::Vector3::Dot(d, Forward(yaw));
    const float across = engine::Vector3::Dot(d, Right(yaw));
    // Points on the edge count as inside.
    return std::fabs(along) <= size.z * 0.5f && std::fabs(across) <= size.x * 0.5f;
}

}  // namespace city
