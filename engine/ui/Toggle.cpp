/*
 * Holds an on/off state, mirrors it in the check mark's enabled flag, and lets a click flip it
 * only while CanAct allows.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and check mark change first, so handlers already see the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    RefreshGraphic();
}

void Toggle::SetGraphic(Graphic* checkMark) {
    graphic_ = checkMark;
    RefreshGraphic();
}

void Toggle::RefreshGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

bool Toggle::Press() {
    if (!CanAct()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
