/*
 * Counts the presses on a widget and tints its target graphic to match. A count rather than a flag
 * keeps the widget pressed until the last of several pointers lifts. Changes of state end in
 * RefreshTint, which picks the colour afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Drops held presses, so the widget does not look pressed when it is enabled again.
    if (!interactable) pressCount_ = 0;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The walk includes the widget's own object; disabled groups have no say.
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Otherwise the old graphic would keep its last tint.
    if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->SetTint(Color::white());
    targetGraphic_ = graphic;
    RefreshTint();
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // RefreshTint does nothing for Transition::None, so the tint is cleared here.
    if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::white());
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshTint();
}

void Selectable::RefreshTint() {
    // A graphic added after the button on the same object still becomes its target.
    if (!targetGraphic_ && gameObject()) targetGraphic_ = GetComponent<Graphic>();
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) return;
    if (!IsInteractable())
        g->SetTint(colors_.disabledColor);
    else
        g->SetTint(isPressed() ? colors_.pressedColor : colors_.normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!CanAct()) return;
    ++pressCount_;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // The press may have been refused, or the count reset meanwhile; it must not go negative.
    if (pressCount_ > 0) --pressCount_;
    RefreshTint();
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    pressCount_ = 0;
    RefreshTint();
}

}  // namespace engine
