#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPairTracker.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct Collision;

// Reads the contacts of a physics step from Bullet and calls OnTrigger* and OnCollision* once per
// pair of colliders, on the enabled behaviours of each collider's object and of its rigidbody's
// object. Nothing is filtered by layer or tag here: every handler decides for itself.
class ContactReporter {
public:
    void Collect(PhysicsWorld& world);
    void Dispatch();
    // A collider that leaves the world gets no exit callbacks.
    void Forget(std::uint64_t colliderId);

private:
    struct Pair {
        Ref<Collider> a;  // the collider with the smaller id
        Ref<Collider> b;
        bool trigger = false;
        std::vector<ContactPoint> points;  // as a sees them
        Vector3 impulseOnA;
    };

    void DispatchTrigger(const Pair& pair, ContactPairTracker::Phase phase);
    void DispatchCollision(const Pair& pair, ContactPairTracker::Phase phase);
    static Collision Describe(const Pair& pair, bool fromA);

    ContactPairTracker tracker_;
    std::map<ColliderPair, Pair> current_;
    std::map<ColliderPair, Pair> touching_;
};

}  // namespace engine
