#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTag.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

// The physics back-end's bookkeeping for one collider. A solid collider under a dynamic or
// kinematic rigidbody is a child of that body's compound shape; every other collider (static,
// trigger, triangle mesh on a kinematic body) is an object of its own that follows its transform.
// Wheels have no shape; they only know their body.
struct ColliderState {
    enum class Mode { None, Child, Standalone, Wheel };

    std::uint64_t id = 0;
    int slot = -1;  // its place in the module's list, so leaving it needs no search
    Mode mode = Mode::None;
    Rigidbody* body = nullptr;
    std::shared_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    PhysicsTag tag;
    std::uint64_t seenVersion = ~0ull;
    Vector3 seenScale;
    bool registered = false;
    bool dirty = false;
    bool watching = false;  // its transform is watched for moves

    ColliderState();
    ~ColliderState();
};

}  // namespace engine
