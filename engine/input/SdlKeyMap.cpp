/*
 * Maps SDL's numbers for keys, controller buttons and controller axes to the engine's enums. The
 * functions hold no state and do not log: an unmapped input comes back as None or Count, and
 * SdlInput tests for that value and drops the event. Scan codes name a key's place on the
 * keyboard, not the letter printed on it, so bindings keep their position across layouts.
 */
#include "engine/input/SdlKeyMap.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Works only while the enumerators of a run are consecutive and in SDL's order. Inserting a value
// between A and Z, Alpha1 and Alpha9 or F1 and F12 would shift the keys after it.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

}  // namespace

KeyCode SdlKeyMap::FromScancode(int scancode) {
    // The scan code for C lies two after the one for A, so it becomes KeyCode::A plus 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    // SDL orders the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    // SDL numbers F13 and above in a separate run, so the range ends here and those keys fall
    // through to None.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys give the same KeyCode, so the game cannot tell them apart. Holding both
        // and lifting one queues a release for the shared key.
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        // Android's back button arrives as AC Back; the game treats it as Escape.
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        // Keys that end up here, such as punctuation and the keypad digits, never reach the input
        // queue.
        default:
            return KeyCode::None;
    }
}

// The cases are spelled out one by one, so the engine's enum does not have to share SDL's
// numbering. Buttons have no None value, so Count stands for "no such button" and must not be used
// as an index.
GamepadButton SdlKeyMap::FromControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return GamepadButton::Count;
    }
}

// Sticks and triggers share this mapping. Signs are left alone here; SdlInput flips the two stick
// y axes after the lookup, which is why it needs the engine's axis first.
GamepadAxis SdlKeyMap::FromControllerAxis(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return GamepadAxis::Count;
    }
}

}  // namespace engine
