#include "missions/DialogLabel.h"

#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void DialogLabel::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Pick(en, zh));
}

bool DialogLabel::Chinese() {
    return PrefKeys::lang.Get() == "zh";
}

std::string DialogLabel::Pick(const std::string& english, const std::string& chinese) {
    return Chinese() ? chinese : english;
}
