/*
 * Takes SDL events one at a time through Handle, sorts them by type and passes the result as an
 * InputEvent to the InputState by way of Deliver. Coordinates are converted to screen pixels with
 * y growing upwards before they leave here. Two pieces of state outlive an event: the map from SDL
 * finger ids to small ones, and the list of open controllers with the one that is active. Each
 * open controller is kept, but only the active one's buttons and axes get through, and the next in
 * the list takes over when it is unplugged.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlKeyMap.h"

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// The result follows the numbering of InputEvent, where right is 1 and middle is 2, unlike SDL's
// own order. Extra buttons give -1, which HandleMouse drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than -1,
// hence the clamp at the lower end.
float StickValue(Sint16 raw) {
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

}  // namespace

// Controllers are closed before the subsystem they belong to is shut down.
SdlInput::~SdlInput() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::OpenGamepads() {
    // SDL counts subsystem starts, and the destructor undoes just one, so a repeated call must not
    // start it again.
    if (subsystemStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Input: no game controller support: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    return true;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return HandleMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event);
        case SDL_CONTROLLERDEVICEADDED:
            return ControllerAdded(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
            return ControllerRemoved(event.cdevice.which);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return HandleController(event);
        case SDL_WINDOWEVENT:
            return HandleWindow(event);
        default:
            return;
    }
}

void SdlInput::HandleKey(const SDL_Event& event) {
    if (event.key.repeat != 0) return;  // held keys are a state, not a stream of presses
    const KeyCode key = SdlKeyMap::FromScancode(event.key.keysym.scancode);
    if (key != KeyCode::None)
        Deliver({.kind = Kind::Key, .code = static_cast<int>(key), .down = event.type == SDL_KEYDOWN});
}

void SdlInput::HandleMouse(const SDL_Event& event) {
    // SDL echoes touches as mouse events; the finger events already carry them.
    const bool motion = event.type == SDL_MOUSEMOTION;
    // The event is a union, so each field has to be read from the member that matches its type.
    const Uint32 which = motion ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;
    const Uint32 window = motion ? event.motion.windowID : event.button.windowID;
    const float x = static_cast<float>(motion ? event.motion.x : event.button.x);
    const float y = static_cast<float>(motion ? event.motion.y : event.button.y);
    // Window rows count down from the top; screen pixels count up from the bottom row.
    Deliver({.kind = Kind::MouseMove,
             .position = {x * WindowScale(window, false),
                          static_cast<float>(Screen::height() - 1) - y * WindowScale(window, true)}});
    // A button event has delivered its position first, because the queue starts and ends the mouse
    // finger at the last queued position. Reversed, a click would land where the pointer was
    // before.
    if (motion) return;
    const int button = MouseButtonIndex(event.button.button);
    if (button >= 0)
        Deliver({.kind = Kind::MouseButton, .code = button, .down = event.type == SDL_MOUSEBUTTONDOWN});
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is finger 0 by our own rule
    // SDL gives finger coordinates as fractions of the window from the top left, so no window
    // scale is needed: y 0.25 on a screen 1000 pixels high becomes 750.
    const Vector2 position{finger.x * static_cast<float>(Screen::width()),
                           (1.0f - finger.y) * static_cast<float>(Screen::height())};
    auto known = fingers_.find(finger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        // The id is picked before Deliver marks it as down, and stays with this finger until it
        // lifts. If fingers 0 and 1 are down and 0 lifts, the next press gets 0 again.
        const int id = state_.FreeFingerId();
        fingers_[finger.fingerId] = id;
        Deliver({.kind = Kind::TouchBegin, .code = id, .position = position});
        return;
    }
    if (known == fingers_.end()) return;  // a finger that went down before we listened
    if (event.type == SDL_FINGERMOTION) {
        Deliver({.kind = Kind::TouchMove, .code = known->second, .position = position});
        return;
    }
    Deliver({.kind = Kind::TouchEnd, .code = known->second, .position = position});
    fingers_.erase(known);
}

void SdlInput::HandleController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        // Input from pads that are open but not active is dropped, so two players' sticks do not
        // mix.
        if (event.caxis.which != activeController_) return;
        const GamepadAxis axis = SdlKeyMap::FromControllerAxis(event.caxis.axis);
        if (axis == GamepadAxis::Count) return;
        float value = StickValue(event.caxis.value);
        // SDL's stick y grows downwards; the game's grows upwards.
        if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
        Deliver({.kind = Kind::PadAxis, .code = static_cast<int>(axis), .value = value});
        return;
    }
    if (event.cbutton.which != activeController_) return;
    const GamepadButton button = SdlKeyMap::FromControllerButton(event.cbutton.button);
    if (button != GamepadButton::Count)
        Deliver({.kind = Kind::PadButton,
                 .code = static_cast<int>(button),
                 .down = event.type == SDL_CONTROLLERBUTTONDOWN});
}

// SDL's added event carries a device index, whereas removal, button and axis events carry an
// instance id. That is why the id is looked up below and the index is not kept.
void SdlInput::ControllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Debug::LogWarning(std::string("Input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
        // Opening an open pad again only took another reference to it.
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_.push_back(controller);
    // A further pad stays open in reserve, and the game hears nothing of it until
    // ControllerRemoved promotes it.
    if (activeController_ >= 0) return;
    activeController_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Deliver({.kind = Kind::PadConnected, .down = true});
    Debug::Log(std::string("Input: game controller \"") + SDL_GameControllerName(controller) +
               "\" connected");
}

// Losing a reserve pad only closes it. Losing the active one reports a disconnect and then, if
// another is open, a connect for the oldest remaining pad, so the game sees a change of pad as two
// events.
void SdlInput::ControllerRemoved(std::int32_t instanceId) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
    });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    if (instanceId != activeController_) return;
    Deliver({.kind = Kind::PadConnected, .down = false});
    activeController_ = -1;
    if (controllers_.empty()) return;
    activeController_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_.front()));
    Deliver({.kind = Kind::PadConnected, .down = true});
}

void SdlInput::HandleWindow(const SDL_Event& event) {
    const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (!gained && event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    // The queue forgets its fingers when focus is lost, so the map must forget them too. A finger
    // still on the glass is then ignored until it is pressed again.
    if (!gained) fingers_.clear();
    Deliver({.kind = Kind::Focus, .down = gained});
}

void SdlInput::Deliver(const InputEvent& event) {
    state_.QueueFromDevice(event);
}

// Screen pixels can differ from window units (high-density displays).
float SdlInput::WindowScale(std::uint32_t windowId, bool vertical) const {
    // Without a window, or with one of no size, coordinates pass through unscaled, which also
    // avoids a division by zero. A window 800 units wide on a 1600 pixel screen gives 2, so x 100
    // becomes pixel 200.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return 1.0f;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const int units = vertical ? h : w;
    if (units <= 0) return 1.0f;
    return static_cast<float>(vertical ? Screen::height() : Screen::width()) /
           static_cast<float>(units);
}

}  // namespace engine
