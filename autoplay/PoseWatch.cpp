/*
 * Returns the name of the first object found with a non-finite position or rotation, and an empty
 * string if there is none.
 */
#include "autoplay/PoseWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

bool Bad(const engine::GameObject* object) {
    const engine::Transform* t = object->transform();
    return !t->position().isFinite() || !t->rotation().isFinite();
}

}  // namespace

std::string PoseWatch::Check(const engine::GameObject* player, float dt) {
    // A bad player returns before the sweep timer advances, so it also puts off the sweep.
    if (player && Bad(player)) return player->name();
    if (!everyBody_) return {};
    sinceSweep_ += dt;
    if (sinceSweep_ < sweepInterval) return {};
    // The overshoot is dropped: with a `dt` of 0.3 the sweep comes on every 34th call, at 10.2 s.
    sinceSweep_ = 0.0f;
    return Sweep();
}

std::string PoseWatch::Sweep() {
    for (const engine::Rigidbody* body :
         engine::GameObject::FindObjectsOfType<engine::Rigidbody>()) {
        if (Bad(body->gameObject())) return body->gameObject()->name();
    }
    for (const engine::Rigidbody2D* body :
         engine::GameObject::FindObjectsOfType<engine::Rigidbody2D>()) {
        if (Bad(body->gameObject())) return body->gameObject()->name();
    }
    return {};
}
