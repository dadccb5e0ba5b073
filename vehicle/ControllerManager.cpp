#include "vehicle/ControllerManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

using engine::GamepadAxis;
using engine::Input;

void ControllerManager::Awake() {
    ControllerManager* live = instance_.get();
    if (live && live != this && !live->destroyRequested()) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    VehicleInputSource::SetCurrent(this);
}

void ControllerManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
    VehicleInputSource::Release(this);
}

namespace {

bool Key(engine::KeyCode a, engine::KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

bool Pushed(GamepadAxis axis, float sign) {
    return Input::GetGamepadAxis(axis) * sign > ControllerManager::axisThreshold;
}

}  // namespace

// Each key or gamepad control stands for one button, so gas and brake, or left and right, can
// be held together as with fingers on the screen.
void ControllerManager::Update() {
    if (instance_.get() != this) return;
    using engine::GamepadButton;
    using engine::KeyCode;
    const std::array<bool, FlagCount> held{
        Key(KeyCode::UpArrow, KeyCode::W) || Input::GetGamepadButton(GamepadButton::DPadUp) ||
            Pushed(GamepadAxis::LeftY, 1.0f) || Pushed(GamepadAxis::RightTrigger, 1.0f),
        Key(KeyCode::DownArrow, KeyCode::S) || Input::GetGamepadButton(GamepadButton::DPadDown) ||
            Pushed(GamepadAxis::LeftY, -1.0f) || Pushed(GamepadAxis::LeftTrigger, 1.0f),
        Key(KeyCode::LeftArrow, KeyCode::A) || Input::GetGamepadButton(GamepadButton::DPadLeft) ||
            Pushed(GamepadAxis::LeftX, -1.0f),
        Key(KeyCode::RightArrow, KeyCode::D) || Input::GetGamepadButton(GamepadButton::DPadRight) ||
            Pushed(GamepadAxis::LeftX, 1.0f),
    };
    for (int flag = 0; flag < FlagCount; ++flag) {
        if (held[flag] == deviceHeld_[flag]) continue;
        deviceHeld_[flag] = held[flag];
        Press(static_cast<Flag>(flag), held[flag]);
    }
}

void ControllerManager::Press(Flag flag, bool down) {
    switch (flag) {
        case Gas:
            down ? GasButtonDown() : GasButtonUp();
            break;
        case Brake:
            down ? BrakeButtonDown() : BrakeButtonUp();
            break;
        case Left:
            down ? LeftTurnButtonDown() : LeftTurnButtonUp();
            break;
        case Right:
            down ? RightTurnButtonDown() : RightTurnButtonUp();
            break;
        case FlagCount:
            break;
    }
}
