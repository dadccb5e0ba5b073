#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and disables a whole widget subtree at once (dialogs, hints that fade in).
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;          // multiplies the alpha of everything below
    bool interactable = true;    // buttons, toggles and sliders below ignore pointers when false
    bool blocksRaycasts = true;  // false lets pointers pass through to what is underneath

    void Awake() override;
};

}  // namespace engine
