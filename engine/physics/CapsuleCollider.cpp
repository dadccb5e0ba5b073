/*
 * Holds a capsule's dimensions and axis and builds the matching Bullet shape from them. The
 * setters reject bad input and leave the old value in place, otherwise they store it and call
 * ShapeChanged. The centre is left out of the shape and reported by shapeCenter().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Debug.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (!center.isFinite()) {
        Debug::LogWarning("CapsuleCollider.SetCenter: not a finite vector, ignored");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Debug::LogWarning("CapsuleCollider.SetRadius: not a finite number, ignored");
        return;
    }
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height)) {
        Debug::LogWarning("CapsuleCollider.SetHeight: not a finite number, ignored");
        return;
    }
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // BuildShape indexes the scale vector with this value, so it must stay within 0 to 2.
    if (axis < 0 || axis > 2) {
        Debug::LogWarning("CapsuleCollider.SetDirection: axis must be 0, 1 or 2, ignored");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    // The axis scales the height and the larger of the other two scales the radius, since a
    // capsule's cross-section must stay round. With radius 0.5, height 2, direction 1 and scale
    // (1, 2, 3), along is 2 and across 3, giving r = 1.5 and cylinder = 4 - 3 = 1.
    const float along = std::fabs(scale[direction_]);
    const float across =
        std::max(std::fabs(scale[(direction_ + 1) % 3]), std::fabs(scale[(direction_ + 2) % 3]));
    const float r = std::max(radius_ * across, 0.001f);
    // Bullet takes the height without the caps, so both radii come off; a capsule no taller than
    // its diameter ends up as a sphere.
    const float cylinder = std::max(height_ * along - 2.0f * r, 0.0f);
    switch (direction_) {
        case 0:
            return std::make_shared<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_shared<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_shared<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
