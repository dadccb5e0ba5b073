#pragma once

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

// SDL's scan codes and controller buttons in the runtime's own names. Anything without a name
// here is not a game control and maps to None / Count.
class SdlKeyMap {
public:
    static KeyCode FromScancode(int scancode);
    static GamepadButton FromControllerButton(int button);
    static GamepadAxis FromControllerAxis(int axis);
};

}  // namespace engine
