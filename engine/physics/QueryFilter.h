#pragma once

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

// Which colliders a scene query may report: by layer, by being a trigger, and never those of
// `ignoreBody` (a wheel does not see its own car).
struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = true;
    const Rigidbody* ignoreBody = nullptr;

    bool Accepts(const Collider* collider) const;
    // The cheap test on a whole object before its shape is looked at.
    bool AcceptsObject(const btCollisionObject* object) const;
};

}  // namespace engine
