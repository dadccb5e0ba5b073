/*
 * Keeps the knight's isGrounded flag from his feet sensor's contacts with objects tagged "Wall".
 */
#include "minigame/PlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "minigame/PlayerActor.h"

namespace {

bool IsWall(const engine::Collider2D& other) {
    return other.gameObject()->CompareTag("Wall");
}

}  // namespace

void PlayerTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (actor && IsWall(other)) actor->isGrounded = true;
}

void PlayerTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    // When he leaves one of two touching blocks, the exit clears the flag, and the stay on the
    // other sets it again.
    if (actor && IsWall(other)) actor->isGrounded = true;
}

void PlayerTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (actor && IsWall(other)) actor->isGrounded = false;
}
