/*
 * Pointer clicks run through Press, so CanAct gates both paths to onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!CanAct()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
