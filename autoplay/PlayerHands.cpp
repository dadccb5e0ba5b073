/*
 * Turns the autoplay driver's decisions into button flags, injected touches and widget presses.
 * Drive sets its flags at once, while a tap spans two Update calls: the first clears pending_ and
 * the second lifts the finger. One finger id and one stored position serve every tap, so taps
 * can't overlap.
 */
#include "autoplay/PlayerHands.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"
#include "vehicle/ControllerManager.h"

void PlayerHands::Drive(const DriveCommand& command) {
    ControllerManager* buttons = ControllerManager::Instance();
    if (!buttons) return;
    // Each flag is written both ways, down or up, so the default command that LetGo passes
    // releases all four buttons.
    command.gas ? buttons->GasButtonDown() : buttons->GasButtonUp();
    command.brake ? buttons->BrakeButtonDown() : buttons->BrakeButtonUp();
    command.left ? buttons->LeftTurnButtonDown() : buttons->LeftTurnButtonUp();
    command.right ? buttons->RightTurnButtonDown() : buttons->RightTurnButtonUp();
}

void PlayerHands::Tap(const engine::Rect& zone) {
    // A tap asked for while the finger is still down is dropped, not queued; the caller has to ask
    // again.
    if (fingerDown_) return;
    fingerAt_ = {zone.x + zone.width * 0.5f, zone.y + zone.height * 0.5f};
    engine::Input::InjectTouchBegin(lightsFinger, fingerAt_);
    fingerDown_ = true;
    pending_ = true;
}

void PlayerHands::Update() {
    if (!fingerDown_) return;
    // The touch went down with the last frame's input; it is seen now and lifted for the next.
    if (pending_) {
        pending_ = false;
        return;
    }
    engine::Input::InjectTouchEnd(lightsFinger, fingerAt_);
    fingerDown_ = false;
}

engine::Button* PlayerHands::Visible(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

bool PlayerHands::Press(engine::Button* button) {
    return button && button->Press();
}

bool PlayerHands::PressPause() {
    engine::UiModule* ui = engine::UiModule::Current();
    return ui && ui->PressGuiButtonByStyle("PauseBT");
}
