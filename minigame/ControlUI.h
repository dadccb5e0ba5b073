#pragma once

#include "engine/core/Behaviour.h"

// What the player holds: the four on-screen buttons, and keys A and D for walking while a stage
// is played (the sword has no keys).
class ControlUI : public engine::Behaviour {
public:
    // Reads the keys before the controller applies them.
    static constexpr int ExecutionOrder = -10;

    bool MoveLeft = false;
    bool MoveRight = false;
    bool SwordLeft = false;
    bool SwordRight = false;

    void MoveLeft_Pressed(bool pressed) { MoveLeft = pressed; }
    void MoveRight_Pressed(bool pressed) { MoveRight = pressed; }
    void SwordLeft_Pressed(bool pressed) { SwordLeft = pressed; }
    void SwordRight_Pressed(bool pressed) { SwordRight = pressed; }
    void ResetControls();

    void Update() override;
};
