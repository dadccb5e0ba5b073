/*
 * Checks and stores a sphere's centre and radius, reports each accepted change through
 * ShapeChanged, and builds the matching Bullet sphere for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Debug.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (!center.isFinite()) {
        Debug::LogWarning("SphereCollider.SetCenter: not a finite vector, ignored");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Debug::LogWarning("SphereCollider.SetRadius: not a finite number, ignored");
        return;
    }
    radius_ = std::fabs(radius);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    // Mirrored axes count by size: scale (1, -3, 2) gives 3, so a radius of 0.5 becomes 1.5.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // The floor keeps a zero radius or zero scale from producing a sphere without size.
    return std::make_shared<btSphereShape>(std::max(radius_ * s, 0.001f));
}

}  // namespace engine
