#pragma once

#include <vector>

#include "engine/physics2d/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A 2D contact as one side sees it, for OnCollisionEnter2D/Stay2D/Exit2D. `collider`,
// `rigidbody` and `gameObject` are the other side's; `otherCollider` and `otherRigidbody` this
// side's. Valid only during the callback.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint2D> contacts;
    // This body's velocity minus the other's before the step (m/s).
    Vector2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
