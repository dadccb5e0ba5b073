/*
 * Answers the game's input queries from the current InputModule's state and passes real and
 * injected events to that module. The queries go through state(), which is null with no module or
 * while the input is held, so each falls back to an idle value in one place. The hold itself,
 * rawTouches, the dead zone setter and the event entry points ask the module directly and
 * therefore work during a hold. GetAxis is built on the public queries, so it goes idle with them.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}
std::size_t Index(GamepadButton button) {
    return static_cast<std::size_t>(button);
}
std::size_t MouseIndex(int button) {
    // Catches negative numbers before the cast, which would wrap them to huge values.
    return button < 0 ? InputState::kMouseButtons : static_cast<std::size_t>(button);
}

// -1, 0 or 1 from a pair of opposite keys; both held cancel out.
float KeyPair(KeyCode negative, KeyCode positive) {
    // Asks through Input::GetKey rather than the state, so a held input gives 0 here too.
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

float PadPair(GamepadButton negative, GamepadButton positive) {
    return (Input::GetGamepadButton(positive) ? 1.0f : 0.0f) -
           (Input::GetGamepadButton(negative) ? 1.0f : 0.0f);
}

// Compares by size but returns the signed value: {0, -1, 0, 0.5} gives -1. On a tie the earlier
// entry wins, so {1, -1} gives 1, and the order of the list matters.
float Strongest(std::initializer_list<float> values) {
    float best = 0.0f;
    for (float v : values) {
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

}  // namespace

// The one gate for holding: a query that reads the module without it would leak input to the game
// under a modal view.
const InputState* Input::state() {
    const InputModule* module = InputModule::current();
    return module && !module->held() ? &module->state() : nullptr;
}

void Input::SetHeld(bool held) {
    // Without a module the request is dropped, and held() goes on reading false.
    if (InputModule* module = InputModule::current()) module->SetHeld(held);
}

bool Input::held() {
    const InputModule* module = InputModule::current();
    // Cannot use state(), whose null does not tell a hold from a missing module.
    return module && module->held();
}

std::span<const Touch> Input::rawTouches() {
    const InputModule* module = InputModule::current();
    // Skips the hold check on purpose, so the modal view's own widgets still get touches.
    return module ? module->state().touches() : std::span<const Touch>{};
}

bool Input::GetKey(KeyCode key) {
    return state() && state()->keys().held(Index(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return state() && state()->keys().down(Index(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return state() && state()->keys().up(Index(key));
}
bool Input::anyKey() {
    return state() && state()->keys().anyHeld();
}
bool Input::anyKeyDown() {
    return state() && state()->keys().anyDown();
}

int Input::touchCount() {
    // Counts through touches(), so it is 0 during a hold.
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    const std::span<const Touch> all = touches();
    // During a hold the span is empty, so even index 0 ends here with a warning; loop up to
    // touchCount() to avoid it.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Debug::LogWarning("Input: GetTouch(" + std::to_string(index) + ") with " +
                          std::to_string(all.size()) + " touches");
        return Touch{};
    }
    return all[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::touches() {
    return state() ? state()->touches() : std::span<const Touch>{};
}

bool Input::GetMouseButton(int button) {
    return state() && state()->mouseButtons().held(MouseIndex(button));
}
bool Input::GetMouseButtonDown(int button) {
    return state() && state()->mouseButtons().down(MouseIndex(button));
}
bool Input::GetMouseButtonUp(int button) {
    return state() && state()->mouseButtons().up(MouseIndex(button));
}

Vector3 Input::mousePosition() {
    // The idle value is the bottom left corner, so a position of zero does not prove that the
    // pointer is there.
    if (!state()) return Vector3::zero();
    const Vector2 p = state()->mousePosition();
    return {p.x, p.y, 0.0f};
}

bool Input::gamepadConnected() {
    // Reads false during a hold even with a pad plugged in, so a change here need not mean it was
    // unplugged.
    return state() && state()->gamepad().connected();
}
bool Input::GetGamepadButton(GamepadButton button) {
    // GamepadButton::Count lands one past the tracker's last button and reads false.
    return state() && state()->gamepad().buttons().held(Index(button));
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return state() && state()->gamepad().buttons().down(Index(button));
}
bool Input::GetGamepadButtonUp(GamepadButton button) {
    return state() && state()->gamepad().buttons().up(Index(button));
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    return state() ? state()->gamepad().Axis(axis) : 0.0f;
}
float Input::gamepadDeadZone() {
    // Reads 0 rather than the configured value during a hold, so code that saves the setting must
    // ask outside one.
    return state() ? state()->gamepad().deadZone() : 0.0f;
}
void Input::SetGamepadDeadZone(float deadZone) {
    // Goes to the module itself, so a new dead zone is stored even during a hold. Because axes are
    // kept raw, it shows in the next axis read without new stick movement.
    if (InputModule* module = InputModule::current())
        module->state().gamepad().SetDeadZone(deadZone);
}

// Names match exactly, including case. Holding D against a stick pushed to -0.5 gives 1; D
// together with the left arrow is a tie, which D wins as the earlier pair.
float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Horizontal") {
        return Strongest({KeyPair(KeyCode::A, KeyCode::D),
                          KeyPair(KeyCode::LeftArrow, KeyCode::RightArrow),
                          PadPair(GamepadButton::DPadLeft, GamepadButton::DPadRight),
                          GetGamepadAxis(GamepadAxis::LeftX)});
    }
    if (axisName == "Vertical") {
        return Strongest({KeyPair(KeyCode::S, KeyCode::W),
                          KeyPair(KeyCode::DownArrow, KeyCode::UpArrow),
                          PadPair(GamepadButton::DPadDown, GamepadButton::DPadUp),
                          GetGamepadAxis(GamepadAxis::LeftY)});
    }
    // Asked every frame; one line per unknown name is enough to find the typo.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(axisName)).second) {
        Debug::LogWarning("Input: no axis named \"" + std::string(axisName) + "\"");
    }
    return 0.0f;
}

void Input::HandleSdlEvent(const SDL_Event& event) {
    // Passes events on during a hold as well; the hold hides state from queries and does not stop
    // events here.
    if (InputModule* module = InputModule::current()) module->sdl().Handle(event);
}

namespace {

// Injected input with no module to apply it would vanish without a trace.
InputState* InjectionTarget() {
    InputModule* module = InputModule::current();
    if (module != nullptr) return &module->state();
    // Lasts for the whole run and is shared by the Inject methods, so a test driver injecting
    // every frame logs one line.
    static bool reported = false;
    if (!reported) Debug::LogWarning("Input: injected input with no input module, ignored");
    reported = true;
    return nullptr;
}

}  // namespace

void Input::InjectKeyDown(KeyCode key) {
    // Only queues the key, so a driver should not expect GetKey to change right after this call.
    if (InputState* s = InjectionTarget()) s->QueueKey(key, true);
}
void Input::InjectKeyUp(KeyCode key) {
    if (InputState* s = InjectionTarget()) s->QueueKey(key, false);
}
void Input::InjectMouseMove(Vector2 position) {
    if (InputState* s = InjectionTarget()) s->QueueMouseMove(position);
}
void Input::InjectMouseButtonDown(int button) {
    if (InputState* s = InjectionTarget()) s->QueueMouseButton(button, true);
}
void Input::InjectMouseButtonUp(int button) {
    if (InputState* s = InjectionTarget()) s->QueueMouseButton(button, false);
}
void Input::InjectTouchBegin(int fingerId, Vector2 position) {
    if (InputState* s = InjectionTarget()) s->QueueTouchBegin(fingerId, position);
}
void Input::InjectTouchMove(int fingerId, Vector2 position) {
    if (InputState* s = InjectionTarget()) s->QueueTouchMove(fingerId, position);
}
void Input::InjectTouchEnd(int fingerId, Vector2 position) {
    if (InputState* s = InjectionTarget()) s->QueueTouchEnd(fingerId, position);
}
void Input::InjectTouchCancel(int fingerId) {
    if (InputState* s = InjectionTarget()) s->QueueTouchCancel(fingerId);
}
void Input::InjectGamepadConnected(bool connected) {
    // Connect before sending buttons or axes: GamepadState applies changes in queue order and
    // drops, with a warning, those that come while no pad is connected.
    if (InputState* s = InjectionTarget()) s->gamepad().QueueConnected(connected);
}
void Input::InjectGamepadButtonDown(GamepadButton button) {
    if (InputState* s = InjectionTarget()) s->gamepad().QueueButton(button, true);
}
void Input::InjectGamepadButtonUp(GamepadButton button) {
    if (InputState* s = InjectionTarget()) s->gamepad().QueueButton(button, false);
}
void Input::InjectGamepadAxis(GamepadAxis axis, float value) {
    // Clamped on entry, sticks to -1..1 and triggers to 0..1, so an injected trigger value of -0.5
    // counts as 0.
    if (InputState* s = InjectionTarget()) s->gamepad().QueueAxis(axis, value);
}

}  // namespace engine
