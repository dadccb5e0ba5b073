#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTag.h"

class btCompoundShape;
class btRigidBody;
class btSphereShape;

namespace engine {

class Collider;

// The physics back-end's bookkeeping for one rigidbody: its Bullet body (origin at the centre of
// mass), the compound of its solid colliders and the standalone colliders that follow it.
struct RigidbodyState {
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    PhysicsTag tag;
    std::vector<Collider*> children;
    std::vector<Collider*> followers;
    std::vector<Collider*> wheels;
    Vector3 autoCenterOfMass;
    Vector3 preStepVelocity;
    Vector3 kinematicPosition;
    Quaternion kinematicRotation;
    std::uint64_t seenVersion = ~0ull;
    bool registered = false;
    bool dirty = false;
    bool inWorld = false;
    bool empty = true;
    bool stopped = false;   // fell out of the world; waits for game code to move it
    bool watching = false;  // its transform is watched for moves
    bool moved = false;     // its transform or a collider's moved since the last step
    int stillSteps = 0;     // kinematic: steps without a move
    bool live = false;      // on the physics module's list of bodies the steps visit

    RigidbodyState();
    ~RigidbodyState();
};

}  // namespace engine
