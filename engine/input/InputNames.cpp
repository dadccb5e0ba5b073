/*
 * Turns keys, gamepad buttons and axes into text and back through one table of names per enum. A
 * value's number is its index into the table, so the order of the strings is the mapping, and both
 * directions read the same table. Two templates do the work for the public methods.
 */
#include "engine/input/InputNames.h"

#include <array>

namespace engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kKeys = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
constexpr std::array<std::string_view, static_cast<int>(GamepadButton::Count)> kButtons = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};
constexpr std::array<std::string_view, static_cast<int>(GamepadAxis::Count)> kAxes = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
// clang-format on

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    // A negative value wraps to a huge index here, so the single bound check turns it away
    // together with Count and gives an empty view.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

// Scans from the front for an exact, case-sensitive match: "LeftY" sits at index 1 of kAxes and
// comes back as the axis with value 1, while "lefty" gives nullopt.
template <class E, std::size_t N>
std::optional<E> Named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view InputNames::Key(KeyCode key) { return NameOf(kKeys, key); }

// The text "None" matches too and yields a value, not nullopt.
std::optional<KeyCode> InputNames::KeyNamed(std::string_view name) {
    return Named<KeyCode>(kKeys, name);
}

std::string_view InputNames::Button(GamepadButton button) { return NameOf(kButtons, button); }

std::optional<GamepadButton> InputNames::ButtonNamed(std::string_view name) {
    return Named<GamepadButton>(kButtons, name);
}

std::string_view InputNames::Axis(GamepadAxis axis) { return NameOf(kAxes, axis); }

std::optional<GamepadAxis> InputNames::AxisNamed(std::string_view name) {
    return Named<GamepadAxis>(kAxes, name);
}

}  // namespace engine
