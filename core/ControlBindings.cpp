/*
 * Turns the saved key and button choices into answers to whether an action is held or was just
 * pressed. Queries go through Of, which keeps every action's binding in memory and runs Read, and
 * so Decode, again only when the preferences' revision has changed. The bind calls first look for
 * another owner of the key or button, then write through Encode and Store, so a change comes back
 * to the queries by way of the preferences. Text that Decode refuses falls back to the action's
 * default.
 */
#include "core/ControlBindings.h"

#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::GamepadButton;
using engine::Input;
using engine::InputNames;
using engine::KeyCode;
using Action = ControlBindings::Action;
using Binding = ControlBindings::Binding;

namespace {

// Indexed by Action, so the order must follow the enum. The words are also part of the preference
// keys: changing one orphans the bindings saved under it.
constexpr std::array<std::string_view, ControlBindings::actionCount> names = {
    "gas",   "brake", "left",   "right", "handbrake", "lights",
    "pause", "garage", "map", "accept", "refuse"};

// Rows follow the order of Action. No key or button appears in two rows, which keeps the one-owner
// rule true before anything is saved.
const std::array<Binding, ControlBindings::actionCount>& Defaults() {
    static const std::array<Binding, ControlBindings::actionCount> defaults = {{
        {{KeyCode::UpArrow, KeyCode::W}, GamepadButton::DPadUp},
        {{KeyCode::DownArrow, KeyCode::S}, GamepadButton::DPadDown},
        {{KeyCode::LeftArrow, KeyCode::A}, GamepadButton::DPadLeft},
        {{KeyCode::RightArrow, KeyCode::D}, GamepadButton::DPadRight},
        {{KeyCode::Space, KeyCode::None}, GamepadButton::A},
        {{KeyCode::L, KeyCode::None}, GamepadButton::Y},
        {{KeyCode::Escape, KeyCode::P}, GamepadButton::Start},
        {{KeyCode::G, KeyCode::None}, GamepadButton::X},
        {{KeyCode::M, KeyCode::None}, GamepadButton::Back},
        // A call comes while the player drives: its answers keep off the drive keys.
        {{KeyCode::Return, KeyCode::None}, GamepadButton::RightShoulder},
        {{KeyCode::Backspace, KeyCode::None}, GamepadButton::LeftShoulder},
    }};
    return defaults;
}

std::size_t Index(Action action) {
    return static_cast<std::size_t>(action);
}

// Empty pieces are kept, so "W,,A" gives three parts and an empty text gives one. The parts are
// views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // At the last part comma is npos and the count is huge; substr cuts it to the end of the
        // text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// A damaged value is read every frame; its line is written once per value.
void ReportDamaged(Action action, const std::string& value) {
    static std::array<std::optional<std::string>, ControlBindings::actionCount> reported;
    std::optional<std::string>& last = reported[Index(action)];
    // An empty optional equals no string, so the first damaged value of an action is reported.
    if (last == value) return;
    last = value;
    engine::Debug::LogWarning("ControlBindings: \"" + ControlBindings::PrefKey(action) +
                              "\" holds \"" + value + "\", not a binding; the default is used");
}

}  // namespace

std::string_view ControlBindings::Name(Action action) {
    return names[Index(action)];
}

Binding ControlBindings::Default(Action action) {
    return Defaults()[Index(action)];
}

// Asked several times a frame; read again only when the preferences have moved.
Binding ControlBindings::Of(Action action) {
    static std::array<Binding, actionCount> known;
    static std::optional<std::uint64_t> knownAt;
    // knownAt starts empty and so differs from any revision: the first call fills the table.
    if (knownAt != engine::PlayerPrefs::revision()) {
        for (int a = 0; a < actionCount; ++a) known[Index(Action(a))] = Read(Action(a));
        knownAt = engine::PlayerPrefs::revision();
    }
    return known[Index(action)];
}

Binding ControlBindings::Read(Action action) {
    const std::string key = PrefKey(action);
    // An action that was never rebound has no key, and takes its default without a warning.
    if (!engine::PlayerPrefs::HasKey(key)) return Default(action);
    // The fallback text has no comma, so Decode refuses it and it is reported like any damaged
    // value.
    const std::string value = engine::PlayerPrefs::GetString(key, "(not a text)");
    if (std::optional<Binding> binding = Decode(value)) return *binding;
    ReportDamaged(action, value);
    return Default(action);
}

bool ControlBindings::Held(Action action) {
    const Binding binding = Of(action);
    for (KeyCode key : binding.keys) {
        // None marks an empty slot and is skipped, so it is never asked of the input.
        if (key != KeyCode::None && Input::GetKey(key)) return true;
    }
    return binding.button && Input::GetGamepadButton(*binding.button);
}

bool ControlBindings::Down(Action action) {
    const Binding binding = Of(action);
    for (KeyCode key : binding.keys) {
        if (key != KeyCode::None && Input::GetKeyDown(key)) return true;
    }
    return binding.button && Input::GetGamepadButtonDown(*binding.button);
}

bool ControlBindings::AnyDown() {
    for (int a = 0; a < actionCount; ++a) {
        if (Down(Action(a))) return true;
    }
    return false;
}

std::optional<Action> ControlBindings::BindKey(Action action, int slot, KeyCode key) {
    // A bad slot or None changes nothing, yet the result is nullopt, the same as after a
    // successful bind.
    if (slot < 0 || slot >= keySlots || key == KeyCode::None) return std::nullopt;
    const std::optional<Action> owner = OwnerOfKey(key);
    // A key the action already owns passes, so it can move between the action's own slots.
    if (owner && *owner != action) return owner;
    Binding binding = Of(action);
    // The key is cleared from both slots before it is set. With UpArrow and W bound, putting W in
    // slot 0 first gives UpArrow and None, then W and None; UpArrow is dropped.
    for (KeyCode& held : binding.keys) {
        if (held == key) held = KeyCode::None;
    }
    binding.keys[static_cast<std::size_t>(slot)] = key;
    Store(action, binding);
    return std::nullopt;
}

std::optional<Action> ControlBindings::BindButton(Action action, GamepadButton button) {
    const std::optional<Action> owner = OwnerOfButton(button);
    if (owner && *owner != action) return owner;
    Binding binding = Of(action);
    binding.button = button;
    Store(action, binding);
    return std::nullopt;
}

void ControlBindings::RestoreDefaults() {
    // The keys are deleted, not overwritten with the defaults, so Read finds none and returns
    // Default.
    for (int a = 0; a < actionCount; ++a) engine::PlayerPrefs::DeleteKey(PrefKey(Action(a)));
    engine::PlayerPrefs::Save();
}

// The first owner in enum order. None would match any empty slot, so BindKey turns it away before
// asking.
std::optional<Action> ControlBindings::OwnerOfKey(KeyCode key) {
    for (int a = 0; a < actionCount; ++a) {
        for (KeyCode held : Of(Action(a)).keys) {
            if (held == key) return Action(a);
        }
    }
    return std::nullopt;
}

std::optional<Action> ControlBindings::OwnerOfButton(GamepadButton button) {
    for (int a = 0; a < actionCount; ++a) {
        // An action without a button compares unequal to every button.
        if (Of(Action(a)).button == button) return Action(a);
    }
    return std::nullopt;
}

void ControlBindings::Store(Action action, const Binding& binding) {
    engine::PlayerPrefs::SetString(PrefKey(action), Encode(binding));
    engine::PlayerPrefs::Save();
}

std::string ControlBindings::Encode(const Binding& binding) {
    std::string text;
    // Each key is followed by a comma, even an empty slot, so the text has keySlots + 1 parts as
    // Decode expects. The default handbrake becomes "Space,None,A".
    for (KeyCode key : binding.keys) text += std::string(InputNames::Key(key)) + ",";
    return text + (binding.button ? std::string(InputNames::Button(*binding.button)) : "None");
}

// All or nothing: one unknown name or a wrong number of parts refuses the whole text. "W,DPadUp"
// has two parts where three are needed, so it gives nullopt.
std::optional<Binding> ControlBindings::Decode(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text);
    if (parts.size() != keySlots + 1) return std::nullopt;
    Binding binding;
    for (std::size_t slot = 0; slot < keySlots; ++slot) {
        const std::optional<KeyCode> key = InputNames::KeyNamed(parts[slot]);
        if (!key) return std::nullopt;
        binding.keys[slot] = *key;
    }
    // Tested before the name lookup, so that a binding with no button is told apart from an
    // unknown button name.
    if (parts.back() == "None") return binding;
    binding.button = InputNames::ButtonNamed(parts.back());
    if (!binding.button) return std::nullopt;
    return binding;
}
