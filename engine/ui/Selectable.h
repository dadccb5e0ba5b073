#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// Base of the widgets a player presses: buttons, toggles, sliders. A non-interactable one (or
// one under a non-interactable canvas group) ignores pointers and shows its disabled tint.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor = Color::FromBytes(200, 200, 200);
        Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    bool isPressed() const { return pressCount_ > 0; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Running and interactable: ready to act on a pointer.
    bool CanAct() const { return isActiveAndEnabled() && IsInteractable(); }
    void RefreshTint();

private:
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    int pressCount_ = 0;
    bool interactable_ = true;
};

}  // namespace engine
