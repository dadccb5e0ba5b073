#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/ControlBindings.h"
#include "core/KeyFocus.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The "Controls" page, over the pause dialog or the menu's options: every action with its two
// keys and its gamepad button. A slot pressed with the pointer, or reached with the arrows or the
// d-pad and pressed with Enter or A, waits for a key or a gamepad button; Escape gives up
// waiting, and Escape or B closes the page when nothing is waited for.
class ControlsPage : public engine::Behaviour {
public:
    static constexpr int padSlot = ControlBindings::keySlots;
    static constexpr int slotCount = padSlot + 1;

    struct Slot {
        engine::Ref<engine::Image> plate;
        engine::Ref<engine::Text> caption;
    };
    using Row = std::array<Slot, slotCount>;
    std::array<Row, ControlBindings::actionCount> rows;
    engine::Ref<engine::Text> message;
    // Where the player goes back to.
    std::function<void()> onClose;

    void Open();
    void Close();
    // Waits for a key (slots 0 and 1) or a gamepad button (padSlot) for `action`.
    void Select(ControlBindings::Action action, int slot);
    void onClickDefaults();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Open, or it took this frame's keys: the city's and the menu's shortcuts leave them alone.
    static bool HoldsInput();
    // What a slot shows: "Up", "W", "Esc"; "A", "RB", "D-pad Up"; "-" when empty.
    static std::string KeyCaption(engine::KeyCode key);
    static std::string ButtonCaption(std::optional<engine::GamepadButton> button);

    // The slot, "Defaults" or back, as the keys and the gamepad see it.
    engine::Selectable* focused() const { return focus_.focused(); }

private:
    void Navigate();
    void Capture();
    void Refused(ControlBindings::Action owner);
    void Refresh();
    void Say(const std::string& text);

    KeyFocus focus_;
    std::optional<ControlBindings::Action> selected_;
    int slot_ = 0;
    int openedFrame_ = -1;
    static inline int openPages_ = 0;
    static inline int tookFrame_ = -1;
};
