#include "world/PlaneGeometry.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace city {

float PlaneGeometry::FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

engine::Vector3 PlaneGeometry::Forward(float yaw) {
    const float r = yaw * engine::Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

engine::Vector3 PlaneGeometry::Right(float yaw) {
    return RightOf(Forward(yaw));
}

float PlaneGeometry::YawOf(const engine::Vector3& direction) {
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

float PlaneGeometry::ProjectOnSegment(float x, float z, const engine::Vector3& a,
                                      const engine::Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    if (length2 <= 1e-12f) return 0.0f;
    return engine::Mathf::Clamp01(((x - a.x) * dx + (z - a.z) * dz) / length2);
}

float PlaneGeometry::DistanceToSegment(float x, float z, const engine::Vector3& a,
                                       const engine::Vector3& b) {
    const float t = ProjectOnSegment(x, z, a, b);
    const float px = a.x + (b.x - a.x) * t - x, pz = a.z + (b.z - a.z) * t - z;
    return std::sqrt(px * px + pz * pz);
}

bool PlaneGeometry::InsideBox(float x, float z, const engine::Vector3& center,
                              const engine::Vector3& size, float yaw) {
    const engine::Vector3 d{x - center.x, 0.0f, z - center.z};
    const float along = engine::Vector3::Dot(d, Forward(yaw));
    const float across = engine::Vector3::Dot(d, Right(yaw));
    return std::fabs(along) <= size.z * 0.5f && std::fabs(across) <= size.x * 0.5f;
}

}  // namespace city
