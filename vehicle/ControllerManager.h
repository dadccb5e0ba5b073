#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vehiclekit/VehicleInputSource.h"

// The four drive flags of the city: gas, brake, steer left, steer right. The on-screen hold
// buttons set them through the eight operations; the keys and gamepad buttons bound to them
// (ControlBindings) and the gamepad's sticks go through the very same operations, so the car cannot tell one from the other. The player car's
// vehicle controller polls the flags every frame.
class ControllerManager : public engine::Behaviour, public VehicleInputSource {
public:
    // Before the vehicle controller's poll, so a key pressed in a frame drives in that frame.
    static constexpr int ExecutionOrder = -100;
    // A stick or trigger beyond this counts as held.
    static constexpr float axisThreshold = 0.5f;

    static ControllerManager* Instance() { return instance_.get(); }

    bool gasButtonPressed = false;
    bool brakeButtonPressed = false;
    bool leftTurnButtonPressed = false;
    bool rightTurnButtonPressed = false;

    void GasButtonDown() { gasButtonPressed = true; }
    void GasButtonUp() { gasButtonPressed = false; }
    void BrakeButtonDown() { brakeButtonPressed = true; }
    void BrakeButtonUp() { brakeButtonPressed = false; }
    void LeftTurnButtonDown() { leftTurnButtonPressed = true; }
    void LeftTurnButtonUp() { leftTurnButtonPressed = false; }
    void RightTurnButtonDown() { rightTurnButtonPressed = true; }
    void RightTurnButtonUp() { rightTurnButtonPressed = false; }

    bool gasHeld() const override { return gasButtonPressed; }
    bool brakeHeld() const override { return brakeButtonPressed; }
    bool leftHeld() const override { return leftTurnButtonPressed; }
    bool rightHeld() const override { return rightTurnButtonPressed; }
    std::optional<bool> handbrakeHeld() const override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool ControlsShown() const;
    enum Flag { Gas, Brake, Left, Right, FlagCount };
    void Press(Flag flag, bool down);

    static inline engine::Ref<ControllerManager> instance_;
    // What the keys and the gamepad held last frame; only their changes press or release.
    std::array<bool, FlagCount> deviceHeld_{};
    mutable engine::Ref<engine::GameObject> controls_;
};
