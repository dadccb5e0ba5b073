#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

// What the player presses for each of the city's actions: two keyboard keys and one gamepad
// button an action, kept in the preferences as "bind." + the action's name. The sticks and
// triggers keep driving whatever the buttons are bound to. A key or button belongs to one action
// at a time, so a press never does two things.
class ControlBindings {
public:
    enum class Action {
        Gas,
        Brake,
        Left,
        Right,
        Handbrake,
        Lights,
        Pause,
        Garage,
        Map,
        Accept,
        Refuse,
        Count
    };
    static constexpr int actionCount = static_cast<int>(Action::Count);
    static constexpr int keySlots = 2;

    struct Binding {
        std::array<engine::KeyCode, keySlots> keys{engine::KeyCode::None, engine::KeyCode::None};
        std::optional<engine::GamepadButton> button;
        bool operator==(const Binding&) const = default;
    };

    ControlBindings() = delete;

    // "gas", "brake", ...: the preference's suffix and the language table's "controls." key.
    static std::string_view Name(Action action);
    static std::string PrefKey(Action action) { return "bind." + std::string(Name(action)); }
    static Binding Default(Action action);
    // The saved binding; one the game cannot read gives the default and one log line.
    static Binding Of(Action action);

    static bool Held(Action action);
    static bool Down(Action action);
    // Some action takes a key or button pressed in this frame.
    static bool AnyDown();

    // Binds a key to one of the action's two key slots (a gamepad button to its button) and
    // saves. A key or button of another action is refused: the result names that action and
    // nothing changes. The action's other slot gives the key up, so it is never listed twice.
    static std::optional<Action> BindKey(Action action, int slot, engine::KeyCode key);
    static std::optional<Action> BindButton(Action action, engine::GamepadButton button);
    // Every action back to its default, saved.
    static void RestoreDefaults();

    // "UpArrow,W,DPadUp"; "None" for an empty place.
    static std::string Encode(const Binding& binding);
    static std::optional<Binding> Decode(std::string_view text);

private:
    static Binding Read(Action action);
    static std::optional<Action> OwnerOfKey(engine::KeyCode key);
    static std::optional<Action> OwnerOfButton(engine::GamepadButton button);
    static void Store(Action action, const Binding& binding);
};
