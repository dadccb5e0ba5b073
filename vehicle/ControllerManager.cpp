#include "vehicle/ControllerManager.h"

#include "core/Config.h"
#include "core/ControlBindings.h"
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

bool Pushed(GamepadAxis axis, float sign) {
    return Input::GetGamepadAxis(axis) * sign > ControllerManager::axisThreshold;
}

}  // namespace

// Each bound key or button stands for one on-screen button, so gas and brake, or left and
// right, can be held together as with fingers on the screen. The sticks and triggers always
// drive, whatever the buttons are bound to. While a dialog hides the on-screen controls, the
// same keys move its highlight and drive nothing, as no finger can.
void ControllerManager::Update() {
    if (instance_.get() != this) return;
    using Action = ControlBindings::Action;
    std::array<bool, FlagCount> held{
        ControlBindings::Held(Action::Gas) || Pushed(GamepadAxis::LeftY, 1.0f) ||
            Pushed(GamepadAxis::RightTrigger, 1.0f),
        ControlBindings::Held(Action::Brake) || Pushed(GamepadAxis::LeftY, -1.0f) ||
            Pushed(GamepadAxis::LeftTrigger, 1.0f),
        ControlBindings::Held(Action::Left) || Pushed(GamepadAxis::LeftX, -1.0f),
        ControlBindings::Held(Action::Right) || Pushed(GamepadAxis::LeftX, 1.0f),
    };
    if (!ControlsShown()) held.fill(false);
    for (int flag = 0; flag < FlagCount; ++flag) {
        if (held[flag] == deviceHeld_[flag]) continue;
        deviceHeld_[flag] = held[flag];
        Press(static_cast<Flag>(flag), held[flag]);
    }
}

// The pause dialog hides the drive controls, a mission's dialogs their layer too; a car with no
// on-screen controls (a test's bare car) follows the keys always.
bool ControllerManager::ControlsShown() const {
    if (!controls_ && Config::AllControl) controls_ = engine::GameObject::Find("AllControls");
    return !controls_ || controls_->activeInHierarchy();
}

std::optional<bool> ControllerManager::handbrakeHeld() const {
    return ControlsShown() && ControlBindings::Held(ControlBindings::Action::Handbrake);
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
