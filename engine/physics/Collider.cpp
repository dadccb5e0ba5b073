/*
 * Keeps a collider's surface settings and ties its lifetime to the physics module. Enabling adds
 * it to the module, disabling or destroying removes it, and each accepted setting is stored first
 * and then announced through ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsModule.h"

namespace engine {

// Defined here because the unique_ptr member needs the complete btCollisionObject, which the
// header only forward declares.
ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;

Collider::Collider() = default;

Collider::~Collider() {
    // Covers a collider destroyed while still registered, so that the module is told to drop its
    // pointer.
    if (state_.registered) {
        if (PhysicsModule* module = PhysicsModule::Find()) module->RemoveCollider(this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (!std::isfinite(friction)) {
        Debug::LogWarning("Collider.SetFriction: not a finite number, ignored");
        return;
    }
    friction_ = Mathf::Clamp01(friction);
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) {
        Debug::LogWarning("Collider.SetBounciness: not a finite number, ignored");
        return;
    }
    bounciness_ = Mathf::Clamp01(bounciness);
    ShapeChanged();
}

void Collider::OnEnable() {
    PhysicsModule::Get()->AddCollider(this);
}

void Collider::OnDisable() {
    if (PhysicsModule* module = PhysicsModule::Find()) module->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    // Before registration the new value is simply kept in its field; there is no module entry to
    // refresh yet.
    if (!state_.registered) return;
    if (PhysicsModule* module = PhysicsModule::Find()) module->ColliderChanged(this);
}

}  // namespace engine
