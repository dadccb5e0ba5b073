/*
 * Holds the dragon's shared Instance and switches its parts on request, starting with the fire
 * out; a part that is not set is skipped.
 */
#include "minigame/Dragon.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "minigame/SwordTrigger.h"

void Dragon::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    Set_Fire(false);
}

void Dragon::Reset() {
    ArmFrom(1);
}

void Dragon::ArmFrom(int stage) {
    // Stage 3 starts at index 2, leaving the first two triggers alone. A stage below 1 gives a
    // negative start, which the check on i skips.
    for (int i = stage - 1; i < static_cast<int>(triggers.size()); ++i) {
        if (i >= 0 && triggers[i]) triggers[i]->activaed = true;
    }
}

void Dragon::Set_EyeScale(int i) {
    // An index without a sprite changes nothing, so eyeScale_ keeps the last valid one.
    if (i < 0 || i >= static_cast<int>(dragon_Sprites.size())) return;
    eyeScale_ = i;
    if (dragon_Renderer) dragon_Renderer->SetSprite(dragon_Sprites[i]);
}

void Dragon::Show_Dialog(const std::string& msg) {
    if (dialog) dialog->SetText(msg);
    if (dragon_Dialog) dragon_Dialog->SetActive(true);
}

void Dragon::Hide_Dialog() {
    if (dragon_Dialog) dragon_Dialog->SetActive(false);
}

void Dragon::Set_Fire(bool on) {
    if (dragon_Fire) dragon_Fire->SetActive(on);
}
