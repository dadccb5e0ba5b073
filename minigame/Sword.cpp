/*
 * Keeps the sword's length and what follows from it, drives the hinge motor and remembers recent
 * contact. Grow and Reset set the length, then call ApplyLength for collider and mass, and
 * UpdateState for picture and centre of mass. Contacts set isHit, which PlayerActor reads as a
 * foothold.
 */
#include "minigame/Sword.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigame/BlackSmith.h"
#include "minigame/MiniGameTexts.h"
#include "minigame/SoundMgr.h"

void Sword::Start() {
    hitSFXTimer = 0.0f;
    if (sword_Particle) sword_Particle->SetActive(false);
}

void Sword::Update() {
    if (hitSFXTimer > 0.0f) {
        // Contacts restart this timer, so isHit outlasts the last touch by hitSFXDelay and short
        // gaps do not cost the knight his foothold.
        hitSFXTimer -= engine::Time::deltaTime();
        return;
    }
    if (sword_Particle && sword_Particle->activeSelf()) {
        isHit = false;
        sword_Particle->SetActive(false);
    }
}

void Sword::OnCollisionEnter2D(const engine::Collision2D&) {
    if (sword_Particle) sword_Particle->SetActive(true);
    // Tested before the timer is restarted below, so a new hit within the delay stays silent.
    if (hitSFXTimer <= 0.0f && SoundMgr::Instance)
        SoundMgr::Instance->Play_OneShot(SoundMgr::Clips::SWORD_HIT);
    isHit = true;
    hitSFXTimer = hitSFXDelay;
}

void Sword::OnCollisionStay2D(const engine::Collision2D&) {
    if (sword_Particle) sword_Particle->SetActive(true);
    isHit = true;
    hitSFXTimer = hitSFXDelay;
}

int Sword::maxLength() const {
    // Never below 1, which keeps the clamp in Reset valid without any pictures.
    return std::max(1, static_cast<int>(sword_Sprites.size()));
}

void Sword::Grow() {
    if (length >= maxLength()) return;
    length += 1;
    ApplyLength();
    if (BlackSmith::Instance)
        BlackSmith::Instance->Show_Dialog(MiniGameTexts::Get("minigame.smith.longer"));
    UpdateState();
}

void Sword::Reset(bool newGame) {
    if (newGame) length = 1;
    length = std::clamp(length, 1, maxLength());
    ApplyLength();
    UpdateState();
}

// The sword's mass follows its length, so coming back to the menu again and again does not make
// it heavier; on a first play-through it is the mass the growth steps would have added.
void Sword::ApplyLength() {
    if (sword_Collider) {
        engine::Vector3 scale = sword_Collider->localScale();
        scale.y = ColliderScale(length);
        sword_Collider->SetLocalScale(scale);
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetMass(Mass());
    transform()->SetRotation(engine::Quaternion::identity());
}

float Sword::Mass() const {
    // Length 1 weighs baseMass alone, and length 3 adds massPerLength twice.
    return baseMass + massPerLength * static_cast<float>(length - 1);
}

void Sword::UpdateState() {
    if (sword_Renderer) {
        sword_Renderer->transform()->SetLocalPosition({0.03f, SpriteHeight(length), 0.0f});
        // Lengths count from 1 and pictures from 0, so length 3 takes entry 2.
        if (!sword_Sprites.empty()) sword_Renderer->SetSprite(sword_Sprites[length - 1]);
    }
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body && sword_End) {
        const engine::Vector3 tip = transform()->InverseTransformPoint(sword_End->position());
        // Half the tip's local position is the midpoint between the sword's origin and its tip:
        // (0, 2.4) gives (0, 1.2).
        body->SetCenterOfMass(engine::Vector2(tip.x, tip.y) * 0.5f);
    }
}

// The hinge turns counter-clockwise for a positive speed; the buttons speak of clockwise.
void Sword::SetMotorSpeed(float speed) {
    motorSpeed_ = speed;
    if (!sword_Joint) return;
    // At zero the motor is switched off, which leaves the sword to swing freely.
    if (speed == 0.0f) {
        sword_Joint->SetUseMotor(false);
        return;
    }
    // A speed of 500 gives the hinge -500 with a torque limit of 250; the limit is the same for
    // -500.
    sword_Joint->SetMotor({.motorSpeed = -speed, .maxMotorTorque = std::fabs(speed) * 0.5f});
    sword_Joint->SetUseMotor(true);
}

void Sword::FollowKnight() {
    if (!knight) return;
    const engine::Vector3 at = knight->TransformPoint({hingeOnKnight.x, hingeOnKnight.y, 0.0f});
    transform()->SetPositionAndRotation(at, engine::Quaternion::identity());
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        // Without this the sword would carry its old swing to the new place.
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

engine::Vector3 Sword::TipPosition() const {
    return sword_End ? sword_End->position() : transform()->position();
}
