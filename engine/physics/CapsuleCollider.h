#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along local axis `direction` (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
