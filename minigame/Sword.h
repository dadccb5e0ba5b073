#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The knight's sword on a motorised hinge. It grows a step each stage, up to one step per
// picture; while it touches something it throws sparks and lets the knight walk in the air.
class Sword : public engine::Behaviour {
public:
    // The sword's own body, without the steps it grew.
    static constexpr float baseMass = 0.5f;
    static constexpr float massPerLength = 0.25f;

    std::vector<std::shared_ptr<engine::Sprite>> sword_Sprites;
    engine::HingeJoint2D* sword_Joint = nullptr;
    engine::SpriteRenderer* sword_Renderer = nullptr;
    engine::Transform* sword_Collider = nullptr;
    engine::Transform* sword_End = nullptr;
    engine::GameObject* sword_Particle = nullptr;
    // The knight the hinge holds the sword to, and where on the knight.
    engine::Transform* knight = nullptr;
    engine::Vector2 hingeOnKnight;
    int length = 1;
    bool isHit = false;
    float hitSFXDelay = 0.25f;
    float hitSFXTimer = 0.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    void Grow();
    void Reset(bool newGame);
    // Degrees per second, clockwise positive as the player sees the buttons; 0 switches the motor
    // off.
    void SetMotorSpeed(float speed);
    float motorSpeed() const { return motorSpeed_; }

    // Puts the sword back on the knight's hinge, upright, after the knight was moved.
    void FollowKnight();
    // The longest length: one per picture (1 without pictures).
    int maxLength() const;
    engine::Vector3 TipPosition() const;
    float Mass() const;

    static float ColliderScale(int length) { return (length - 1) * 1.1f + 1.0f; }
    static float SpriteHeight(int length) { return length == 1 ? 0.0f : (length - 1) * 0.25f + 0.5f; }

private:
    void ApplyLength();
    void UpdateState();

    float motorSpeed_ = 0.0f;
};
