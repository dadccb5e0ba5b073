#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPairTracker.h"
#include "engine/physics2d/ContactPoint2D.h"

class b2World;

namespace engine {

class Collider2D;
struct Collision2D;

// Reads the touching contacts of a 2D step and calls OnTrigger*2D and OnCollision*2D once per
// pair of colliders, on the enabled behaviours of each collider's object and of its rigidbody's.
class ContactReporter2D {
public:
    void Collect(b2World& world);
    void Dispatch();
    void Forget(std::uint64_t colliderId);

private:
    struct Pair {
        Ref<Collider2D> a;  // the smaller id
        Ref<Collider2D> b;
        bool trigger = false;
        std::vector<ContactPoint2D> points;  // as a sees them
    };

    void DispatchPair(const Pair& pair, ContactPairTracker::Phase phase);
    static Collision2D Describe(const Pair& pair, bool fromA);

    ContactPairTracker tracker_;
    std::map<ColliderPair, Pair> current_;
    std::map<ColliderPair, Pair> touching_;
};

}  // namespace engine
