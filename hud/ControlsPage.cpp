/*
 * Runs the page that shows and changes the control bindings. While selected_ holds an action,
 * Update waits for a key or button in Capture; otherwise it lets the focus move over the page in
 * Navigate. Select starts the wait, and Capture passes the input to ControlBindings, which can
 * answer with another action that owns it. Changes end in Refresh, which redraws the slots from
 * the bindings. HoldsInput reports whether a page has the input.
 */
#include "hud/ControlsPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/DialogWidgets.h"
#include "services/LocalizationManager.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using Action = ControlBindings::Action;

namespace {

std::string Text(const std::string& key) {
    return LocalizationManager::GetInstance().GetValue(key);
}

std::string ActionName(Action action) {
    return Text("controls." + std::string(ControlBindings::Name(action)));
}

// Searches in enum order, so of several keys pressed in one frame the one with the lowest code
// wins.
std::optional<KeyCode> KeyPressed() {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        if (Input::GetKeyDown(KeyCode(k))) return KeyCode(k);
    }
    return std::nullopt;
}

std::optional<GamepadButton> ButtonPressed() {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        if (Input::GetGamepadButtonDown(GamepadButton(b))) return GamepadButton(b);
    }
    return std::nullopt;
}

}  // namespace

void ControlsPage::OnEnable() {
    ++openPages_;
}

void ControlsPage::OnDisable() {
    --openPages_;
    // The key that closed the page still counts as taken for the rest of this frame, so HoldsInput
    // stays true until the next one.
    tookFrame_ = engine::Time::frameCount();
}

// A page that goes with its scene took no key; the next scene counts its frames afresh.
void ControlsPage::OnDestroy() {
    tookFrame_ = -1;
}

bool ControlsPage::HoldsInput() {
    return openPages_ > 0 || tookFrame_ == engine::Time::frameCount();
}

void ControlsPage::Open() {
    selected_.reset();
    // Without a focus, Navigate begins at the first slot again and not where the last visit ended.
    focus_.Focus(nullptr);
    openedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    Say("");
    Refresh();
}

void ControlsPage::Close() {
    selected_.reset();
    gameObject()->SetActive(false);
    // Called after the page is switched off, so the callback finds it already closed.
    if (onClose) onClose();
}

void ControlsPage::Select(Action action, int slot) {
    selected_ = action;
    // slot_ has a meaning only while selected_ is set, so resetting selected_ alone is enough to
    // end a wait.
    slot_ = slot;
    Say(Text("controls.press"));
    Refresh();
}

void ControlsPage::onClickDefaults() {
    ControlBindings::RestoreDefaults();
    selected_.reset();
    Say(Text("controls.restored"));
    Refresh();
}

void ControlsPage::Update() {
    if (selected_) {
        Capture();
    } else {
        Navigate();
    }
}

// The page opens on the first action's first key; the Enter or A that opened it presses nothing
// on it.
void ControlsPage::Navigate() {
    engine::Image* first = rows[0][0].plate.get();
    focus_.Keep(gameObject(), first ? first->GetComponent<engine::Button>() : nullptr);
    const KeyFocus::Command command = focus_.Read();
    // Tested after Keep and Read, so the opening frame already sets the focus, and its command is
    // read but dropped.
    if (openedFrame_ == engine::Time::frameCount()) return;
    if (command == KeyFocus::Command::Back) {
        Close();
    } else {
        focus_.Apply(command);
    }
}

// The first key or button pressed this frame is the new binding.
void ControlsPage::Capture() {
    const std::optional<KeyCode> key = KeyPressed();
    // Escape ends the wait and leaves the old binding, so it cannot be bound from this page.
    if (key == KeyCode::Escape) {
        selected_.reset();
        Say("");
        Refresh();
        return;
    }
    std::optional<Action> owner;
    if (key) {
        // The input decides the kind of binding, not the column: a key pressed while the gamepad
        // slot waits goes to key slot 0, and a button pressed while a key slot waits becomes the
        // action's button. A key wins over a button pressed in the same frame.
        owner = ControlBindings::BindKey(*selected_, slot_ == padSlot ? 0 : slot_, *key);
    } else if (const std::optional<GamepadButton> button = ButtonPressed()) {
        owner = ControlBindings::BindButton(*selected_, *button);
    } else {
        return;
    }
    // A returned owner means the input was refused because that action has it; selected_ stays
    // set.
    if (owner) return Refused(*owner);
    selected_.reset();
    Say(Text("controls.saved"));
    Refresh();
}

// The slot keeps waiting, so the player can try another key at once.
void ControlsPage::Refused(Action owner) {
    std::string text = Text("controls.taken");
    // The mark is replaced by hand, so a translation without "%s" is simply shown as it stands.
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos) text.replace(mark, 2, ActionName(owner));
    Say(text);
}

void ControlsPage::Refresh() {
    for (int a = 0; a < ControlBindings::actionCount; ++a) {
        const ControlBindings::Binding binding = ControlBindings::Of(Action(a));
        Row& row = rows[static_cast<std::size_t>(a)];
        for (int s = 0; s < slotCount; ++s) {
            Slot& slot = row[static_cast<std::size_t>(s)];
            // An empty selected_ equals no action, so no slot waits then; otherwise exactly the
            // chosen action and slot match.
            const bool waiting = selected_ == Action(a) && slot_ == s;
            if (slot.caption) {
                slot.caption->SetText(waiting ? "?"
                                      : s == padSlot
                                          ? ButtonCaption(binding.button)
                                          : KeyCaption(binding.keys[static_cast<std::size_t>(s)]));
            }
            if (slot.plate)
                slot.plate->SetColor(waiting ? DialogWidgets::accentColor
                                             : DialogWidgets::buttonColor);
        }
    }
    // The slot that waits shows it in its own colour.
    focus_.Hold(selected_.has_value());
    // Has to follow the loop, which has just given every plate its plain or waiting colour, the
    // focused one included.
    focus_.Repaint();
}

void ControlsPage::Say(const std::string& text) {
    if (message) message->SetText(text);
}

std::string ControlsPage::KeyCaption(KeyCode key) {
    if (key == KeyCode::None) return "-";
    std::string name(engine::InputNames::Key(key));
    if (key == KeyCode::Escape) return "Esc";
    if (key == KeyCode::Return) return "Enter";
    // Cuts the filler out of a key's name: "UpArrow" becomes "Up" and "Alpha1" becomes "1". Names
    // without either part stay whole.
    for (const std::string_view part : {"Arrow", "Alpha"}) {
        if (const std::size_t at = name.find(part); at != std::string::npos)
            name.erase(at, part.size());
    }
    return name;
}

// The column says it is the gamepad's; the shoulders and sticks go by their short names.
std::string ControlsPage::ButtonCaption(std::optional<GamepadButton> button) {
    if (!button) return "-";
    switch (*button) {
        case GamepadButton::LeftShoulder:
            return "LB";
        case GamepadButton::RightShoulder:
            return "RB";
        case GamepadButton::LeftStick:
            return "LS";
        case GamepadButton::RightStick:
            return "RS";
        default:
            break;
    }
    std::string name(engine::InputNames::Button(*button));
    // Drops the four letters of "DPad" and keeps the direction: "DPadUp" becomes "D-pad Up".
    if (name.starts_with("DPad")) name = "D-pad " + name.substr(4);
    return name;
}
