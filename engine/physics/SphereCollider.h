#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
