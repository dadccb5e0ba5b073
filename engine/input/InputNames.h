#pragma once

#include <optional>
#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

// The names of keys, gamepad buttons and axes as the game writes them down (saved bindings,
// recorded games): the enumerators' own names, "W", "UpArrow", "Space", "DPadUp", "LeftX".
class InputNames {
public:
    static std::string_view Key(KeyCode key);
    static std::optional<KeyCode> KeyNamed(std::string_view name);
    static std::string_view Button(GamepadButton button);
    static std::optional<GamepadButton> ButtonNamed(std::string_view name);
    static std::string_view Axis(GamepadAxis axis);
    static std::optional<GamepadAxis> AxisNamed(std::string_view name);
};

}  // namespace engine
