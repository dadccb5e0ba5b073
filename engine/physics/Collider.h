#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderState.h"

class btCollisionShape;

namespace engine {

struct CollisionMesh;

class Rigidbody;

// Base of every collider. A collider without a rigidbody in its parents is static (moving its
// transform moves it); one under a rigidbody is part of that body. Triggers report overlaps
// instead of colliding.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Surface friction (0..1, 0.6 by default) and bounciness (0..1).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // The rigidbody this collider belongs to while it is in the world.
    Rigidbody* attachedRigidbody() const { return state_.body; }

    void OnEnable() override;
    void OnDisable() override;

    // For the physics back-end. The shape is built at `scale` (the object's world scale) and
    // centred on the collider's origin; shapeCenter() places it in the object's local space.
    virtual bool hasShape() const { return true; }
    virtual std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }
    // Triangle meshes cannot be part of a moving body's compound; it takes their convex form.
    virtual bool isConcave() const { return false; }
    // The height grid rays may look up instead of the shape's tree (MeshCollider).
    virtual const CollisionMesh* rayGrid() const { return nullptr; }
    virtual std::shared_ptr<btCollisionShape> BuildConvexShape(const Vector3& scale) const {
        return BuildShape(scale);
    }
    ColliderState& physicsState() { return state_; }
    const ColliderState& physicsState() const { return state_; }

protected:
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

private:
    ColliderState state_;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    bool isTrigger_ = false;
};

}  // namespace engine
