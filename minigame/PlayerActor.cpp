/*
 * Walks the knight by setting his body's horizontal velocity, and keeps his picture and animation
 * in step. Init brings him into play as a dynamic body and Reset parks him as a kinematic one,
 * both through PlaceAt, which also clears his speeds. Move does nothing until Init has set
 * isAlive.
 */
#include "minigame/PlayerActor.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteAnimator.h"
#include "minigame/PlayerController.h"
#include "minigame/Sword.h"

bool PlayerActor::SwordTouching() const {
    const PlayerController* controller = PlayerController::Instance.get();
    return controller && controller->sword && controller->sword->isHit;
}

void PlayerActor::Move(float dir) {
    if (!isAlive) return;
    const bool touching = SwordTouching();
    // In the air he keeps the velocity he has, unless the sword touches something to push against.
    if (!isGrounded && !touching) return;
    const float speed = PlayerController::Instance ? PlayerController::Instance->move_Speed : 10.0f;
    // The vertical speed is carried over, so walking does not cancel a fall.
    if (rigidBody) rigidBody->SetVelocity({speed * dir, rigidBody->velocity().y});
    moveDir = dir;
    // A direction of 0 changes neither flip, so he keeps facing the way he last walked.
    if (renderer && dir < 0.0f) renderer->SetFlipX(true);
    if (renderer && dir > 0.0f) renderer->SetFlipX(false);
    if (animator) {
        animator->SetBool("Move", moveDir != 0.0f);
        animator->SetBool("Air", touching && !isGrounded);
    }
}

void PlayerActor::PlaceAt(const engine::Vector3& pos) {
    transform()->SetPosition(pos);
    if (!rigidBody) return;
    rigidBody->SetVelocity({0.0f, 0.0f});
    rigidBody->SetAngularVelocity(0.0f);
}

void PlayerActor::Init(const engine::Vector3& pos) {
    isAlive = true;
    PlaceAt(pos);
    if (rigidBody) rigidBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void PlayerActor::Reset(const engine::Vector3& pos) {
    isAlive = false;
    moveDir = 0.0f;
    if (renderer) renderer->SetFlipX(false);
    if (animator) {
        animator->SetBool("Move", false);
        animator->SetBool("Air", false);
    }
    PlaceAt(pos);
    if (rigidBody) rigidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
}
