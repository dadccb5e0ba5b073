/*
 * Turns pointer presses and releases into true and false on one ControlUI flag, finding the
 * ControlUI through PlayerController at each event; with no controller or no ControlUI the event
 * is dropped.
 */
#include "minigame/ControlButton.h"

#include "minigame/ControlUI.h"
#include "minigame/PlayerController.h"

void ControlButton::OnPointerDown(engine::PointerEventData&) {
    Send(true);
}

void ControlButton::OnPointerUp(engine::PointerEventData&) {
    Send(false);
}

void ControlButton::Send(bool pressed) const {
    ControlUI* control = PlayerController::Instance ? PlayerController::Instance->control : nullptr;
    if (!control) return;
    switch (action) {
        case Action::MoveLeft: control->MoveLeft_Pressed(pressed); break;
        case Action::MoveRight: control->MoveRight_Pressed(pressed); break;
        case Action::SwordLeft: control->SwordLeft_Pressed(pressed); break;
        case Action::SwordRight: control->SwordRight_Pressed(pressed); break;
    }
}
