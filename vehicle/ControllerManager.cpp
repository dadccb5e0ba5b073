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

// Arrows and WASD reach the axes; a gamepad adds its stick, d-pad and triggers.
void ControllerManager::Update() {
    if (instance_.get() != this) return;
    const float vertical = Input::GetAxis("Vertical");
    const float horizontal = Input::GetAxis("Horizontal");
    const std::array<bool, FlagCount> held{
        vertical > axisThreshold || Input::GetGamepadAxis(GamepadAxis::RightTrigger) > axisThreshold,
        vertical < -axisThreshold || Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > axisThreshold,
        horizontal < -axisThreshold,
        horizontal > axisThreshold,
    };
    for (int flag = 0; flag < FlagCount; ++flag) {
        if (held[flag] == deviceHeld_[flag]) continue;
        deviceHeld_[flag] = held[flag];
        Press(static_cast<Flag>(flag), held[flag]);
    }
}

void ControllerManager::Press(Flag flag, bool down) {
    switch (flag) {
        case Gas: down ? GasButtonDown() : GasButtonUp(); break;
        case Brake: down ? BrakeButtonDown() : BrakeButtonUp(); break;
        case Left: down ? LeftTurnButtonDown() : LeftTurnButtonUp(); break;
        case Right: down ? RightTurnButtonDown() : RightTurnButtonUp(); break;
        case FlagCount: break;
    }
}
