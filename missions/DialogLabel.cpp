/*
 * Writes the caption into the Text on its own object whenever it is enabled, and does nothing when
 * there is no Text.
 */
#include "missions/DialogLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"

void DialogLabel::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Pick(en, zh));
}

std::string DialogLabel::Pick(const std::string& english, const std::string& chinese) {
    return CallTexts::Chinese() ? chinese : english;
}
