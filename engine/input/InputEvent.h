#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// One thing a device did, as the input layer queues it: what the window's events become, and
// what a recorded game stores and plays back through the very same queue.
struct InputEvent {
    enum class Kind {
        Key,          // code: KeyCode; down
        MouseMove,    // position
        MouseButton,  // code: 0 left, 1 right, 2 middle; down
        TouchBegin,   // code: finger id; position
        TouchMove,
        TouchEnd,
        TouchCancel,   // code: finger id
        PadConnected,  // down: connected
        PadButton,     // code: GamepadButton; down
        PadAxis,       // code: GamepadAxis; value, before the dead zone
        Focus,         // down: gained; a lost focus releases everything held
    };

    Kind kind = Kind::Key;
    int code = 0;
    bool down = false;
    Vector2 position{};  // pixels from the bottom left
    float value = 0.0f;
};

}  // namespace engine
