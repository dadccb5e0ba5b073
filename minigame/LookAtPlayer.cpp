/*
 * Mirrors the sprite on each FixedUpdate while the knight is level with it or to its right, so the
 * unflipped art faces left.
 */
#include "minigame/LookAtPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "minigame/PlayerActor.h"
#include "minigame/PlayerController.h"

void LookAtPlayer::FixedUpdate() {
    const PlayerController* controller = PlayerController::Instance.get();
    if (!renderer || !controller || !controller->player) return;
    renderer->SetFlipX(controller->player->transform()->position().x >= transform()->position().x);
}
