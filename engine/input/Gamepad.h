#pragma once

namespace engine {

// Buttons and axes of a standard game controller (Xbox-style names and places).
// clang-format off
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
// clang-format on

// Stick axes run from -1 to 1 with y positive up; triggers from 0 to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace engine
