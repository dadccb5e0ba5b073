/*
 * Holds a box's centre and size and turns them into a Bullet box shape. The setters refuse
 * non-finite input, store the value and call ShapeChanged. The centre never enters the shape,
 * which is built around the origin; shapeCenter() supplies the offset separately.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Debug.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (!center.isFinite()) {
        Debug::LogWarning("BoxCollider.SetCenter: not a finite vector, ignored");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!size.isFinite()) {
        Debug::LogWarning("BoxCollider.SetSize: not a finite vector, ignored");
        return;
    }
    // A negative size is stored as its absolute value, so size() can differ from what was passed
    // in.
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    const Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    // Bullet keeps the margin inside a box (setMargin keeps the outer size), so a flat box needs
    // a margin below half its thickness.
    const float minHalf = 0.005f;
    btVector3 extents(std::max(std::fabs(half.x), minHalf), std::max(std::fabs(half.y), minHalf),
                      std::max(std::fabs(half.z), minHalf));
    auto shape = std::make_shared<btBoxShape>(extents);
    const float smallest = std::min({extents.x(), extents.y(), extents.z()});
    // A box 0.02 thick has a half extent of 0.01 and gets a margin of 0.005; from a half extent of
    // 0.08 up, the cap of 0.04 applies.
    shape->setMargin(std::min(0.04f, smallest * 0.5f));
    return shape;
}

}  // namespace engine
