/*
 * Holds the settings that 2D colliders share and passes their changes to the physics module.
 * Enabling adds the collider to the module and disabling removes it. In between, a setter stores
 * its value first and then calls ShapeChanged, which notifies the module only while the collider
 * is registered.
 */
#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2DModule.h"

namespace engine {

Collider2D::~Collider2D() {
    if (!state_.registered) return;
    // Find can return null, so a collider that outlives the module is destroyed without touching
    // it.
    if (Physics2DModule* module = Physics2DModule::Find()) module->RemoveCollider(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again returns early, so the module is not told of a change that did
    // not happen.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(const Vector2& offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Debug::LogWarning("Collider2D.SetOffset: not a finite vector, ignored");
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    if (!std::isfinite(friction)) return;
    friction_ = std::max(friction, 0.0f);
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) return;
    bounciness_ = Mathf::Clamp01(bounciness);
    ShapeChanged();
}

void Collider2D::OnEnable() {
    Physics2DModule::Get()->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (Physics2DModule* module = Physics2DModule::Find()) module->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
    if (!state_.registered) return;
    if (Physics2DModule* module = Physics2DModule::Find()) module->ColliderChanged(this);
}

}  // namespace engine
