#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two colliders as one side sees it, handed to OnCollisionEnter/Stay/Exit.
// Everything refers to the other side. Valid only during the callback.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The other rigidbody's transform, or the other collider's when it has no rigidbody.
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    // This body's velocity minus the other's before the step resolved the contact (m/s), so an
    // impact reads at full speed.
    Vector3 relativeVelocity;
    // Total impulse the solver applied on this side during the step (N·s).
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
