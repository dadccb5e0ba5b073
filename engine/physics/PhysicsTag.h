#pragma once

namespace engine {

class Collider;
class Rigidbody;

// What a Bullet collision object stands for; every object's user pointer points at one. A
// rigidbody's compound has no single collider (its children say which one was hit).
struct PhysicsTag {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

}  // namespace engine
