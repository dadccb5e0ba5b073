#pragma once

#include <span>
#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

union SDL_Event;

namespace engine {

class InputState;

// What the player does with keys, pointer and gamepad, as seen by game code. Every query is
// frozen for the whole frame: edges ("Down"/"Up") are true in exactly one frame, computed by the
// input module at the start of the frame from the events queued since the last one. Real events
// (HandleSdlEvent) and injected ones (tests, the autoplay driver) take the same path, so the game
// cannot tell them apart. With no input module installed every query reads as idle.
class Input {
public:
    // Keyboard. A press and release inside one frame still reports both edges.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Touches, bottom-left origin in screen pixels. The mouse's left button acts as finger 0
    // while no real finger is down, so pointer code only needs to read touches.
    static int touchCount();
    // An index outside 0..touchCount()-1 gives a default touch and a log line.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    // Mouse buttons 0 left, 1 right, 2 middle; position in pixels from the bottom left (z 0).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    // The first connected game controller. Sticks go through a radial dead zone and are rescaled,
    // so a resting stick reads 0 and a full push reads 1.
    static bool gamepadConnected();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    static float gamepadDeadZone();
    static void SetGamepadDeadZone(float deadZone);

    // "Horizontal" (A/D, left/right arrows, d-pad, left stick x) and "Vertical" (W/S, up/down
    // arrows, d-pad, left stick y), from -1 to 1 without smoothing; the strongest source wins.
    // Any other name reads 0 with a log line.
    static float GetAxis(std::string_view axisName);

    // A modal view over the whole screen (a full-screen video) holds the input: until it lets go,
    // every query above reads idle, so nothing under it reacts to a key, a button or a finger.
    // The view's own widgets get their touches through the UI, which reads rawTouches(): the
    // touches whether held or not.
    static void SetHeld(bool held);
    static bool held();
    static std::span<const Touch> rawTouches();

    // The window layer hands every SDL event here; events that are not input are ignored.
    static void HandleSdlEvent(const SDL_Event& event);

    // Injection for tests and the autoplay driver. Positions are bottom-left screen pixels.
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButtonDown(int button);
    static void InjectMouseButtonUp(int button);
    static void InjectTouchBegin(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchEnd(int fingerId, Vector2 position);
    static void InjectTouchCancel(int fingerId);
    static void InjectGamepadConnected(bool connected);
    static void InjectGamepadButtonDown(GamepadButton button);
    static void InjectGamepadButtonUp(GamepadButton button);
    // Raw stick or trigger value, before the dead zone.
    static void InjectGamepadAxis(GamepadAxis axis, float value);

private:
    static const InputState* state();
};

}  // namespace engine
