#include "services/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"

void LocalizationText::Apply() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    const std::string& wanted = LocalizationManager::GetInstance().GetValue(key);
    if (text->text() != wanted) text->SetText(wanted);
}
