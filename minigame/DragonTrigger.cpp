/*
 * Picks the dragon's greeting when the knight enters: LineFor maps the sword's length to a text
 * key, and the text found for it goes to the dialog.
 */
#include "minigame/DragonTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "minigame/Dragon.h"
#include "minigame/MiniGameTexts.h"
#include "minigame/PlayerController.h"
#include "minigame/Sword.h"

std::optional<std::string> DragonTrigger::LineFor(int length) {
    if (length == 1) return "minigame.dragon.try";
    if (length >= 2 && length <= 4) return "minigame.dragon.again";
    if (length == 5) return "minigame.dragon.last";
    return std::nullopt;
}

void DragonTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag("Player") || !Dragon::Instance) return;
    const PlayerController* player = PlayerController::Instance.get();
    // With no player or no sword the length counts as 1, which gives the first greeting. A length
    // outside 1 to 5 has no line, and the dialog stays as it is.
    const int length = player && player->sword ? player->sword->length : 1;
    if (const auto line = LineFor(length)) Dragon::Instance->Show_Dialog(MiniGameTexts::Get(*line));
}
