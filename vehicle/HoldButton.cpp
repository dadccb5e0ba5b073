/*
 * Turns presses on a drive button into paired down and up calls on ControllerManager, with held_
 * remembering whether a release is still owed.
 */
#include "vehicle/HoldButton.h"

#include "vehicle/ControllerManager.h"

void HoldButton::OnPointerDown(engine::PointerEventData&) {
    Send(true);
}

// A button already let go (hidden while held) has nothing to release.
void HoldButton::OnPointerUp(engine::PointerEventData&) {
    if (held_) Send(false);
}

void HoldButton::OnDisable() {
    if (held_) Send(false);
}

void HoldButton::Send(bool down) {
    // Recorded before the manager is looked up, so the state is right even without one, and a
    // pointer-up that follows OnDisable does not send a second release.
    held_ = down;
    ControllerManager* manager = ControllerManager::Instance();
    if (!manager) return;
    switch (action) {
        case Action::Gas:
            down ? manager->GasButtonDown() : manager->GasButtonUp();
            break;
        case Action::Brake:
            down ? manager->BrakeButtonDown() : manager->BrakeButtonUp();
            break;
        case Action::TurnLeft:
            down ? manager->LeftTurnButtonDown() : manager->LeftTurnButtonUp();
            break;
        case Action::TurnRight:
            down ? manager->RightTurnButtonDown() : manager->RightTurnButtonUp();
            break;
    }
}
