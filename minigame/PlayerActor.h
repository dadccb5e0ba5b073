#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteAnimator;
class SpriteRenderer;
}  // namespace engine

// The knight: a box body that walks only with a foothold, on the ground or through the sword.
class PlayerActor : public engine::Behaviour {
public:
    engine::Rigidbody2D* rigidBody = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::SpriteAnimator* animator = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    bool isAlive = false;
    bool isGrounded = true;
    float moveDir = 0.0f;

    // `dir` is -1, 0 or 1.
    void Move(float dir);
    // Alive and dynamic at `pos`.
    void Init(const engine::Vector3& pos);
    // Parked at `pos`: not alive, kinematic, facing right.
    void Reset(const engine::Vector3& pos);

private:
    void PlaceAt(const engine::Vector3& pos);
    bool SwordTouching() const;
};
