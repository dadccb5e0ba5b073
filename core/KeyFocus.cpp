/*
 * Lets a keyboard or gamepad work a page of widgets through one focused widget. Read turns the
 * frame's input into a command, Keep makes sure the focus sits on a usable widget of the current
 * page, and Apply presses it, steps a slider or moves the focus. The highlight is a colour put on
 * the focused widget's plate; changes to it go through Paint, which remembers the plate's own
 * colour and gives it back.
 */
#include "core/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Selectable;
using engine::Vector2;
using Command = KeyFocus::Command;

const engine::Color KeyFocus::color(0.95f, 0.6f, 0.1f, 1.0f);

namespace {

// Far enough that a thumb resting on the stick moves nothing.
constexpr float stickPush = 0.5f;

struct Key {
    KeyCode key;
    GamepadButton button;
    Command command;
};

// Read stops at the first match, so the order is a priority: Escape and Return in the same frame
// give Back.
constexpr Key keys[] = {
    {KeyCode::Escape, GamepadButton::B, Command::Back},
    {KeyCode::Return, GamepadButton::A, Command::Press},
    {KeyCode::UpArrow, GamepadButton::DPadUp, Command::Up},
    {KeyCode::DownArrow, GamepadButton::DPadDown, Command::Down},
    {KeyCode::LeftArrow, GamepadButton::DPadLeft, Command::Left},
    {KeyCode::RightArrow, GamepadButton::DPadRight, Command::Right},
};

engine::Rect Area(const Selectable* widget) {
    return engine::RectTransform::Of(widget->gameObject())->screenRect();
}

Vector2 Centre(const engine::Rect& r) {
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

// How far apart two rectangles lie across `direction`: 0 when one is straight ahead of the other.
float Aside(const engine::Rect& a, const engine::Rect& b, Vector2 direction) {
    // The direction must lie along one axis. Moving up or down compares the horizontal spans,
    // moving sideways the vertical ones.
    const bool vertical = direction.x == 0.0f;
    const float aFrom = vertical ? a.x : a.y;
    const float aTo = aFrom + (vertical ? a.width : a.height);
    const float bFrom = vertical ? b.x : b.y;
    const float bTo = bFrom + (vertical ? b.width : b.height);
    // At most one gap is positive. Spans 0 to 100 and 130 to 180 give 30; overlapping spans give
    // 0.
    return std::max({0.0f, bFrom - aTo, aFrom - bTo});
}

// The root itself counts as under the root.
bool Under(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object->transform(); t; t = t->parent()) {
        if (t->gameObject() == root) return true;
    }
    return false;
}

bool AnyButtonDown() {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        if (Input::GetGamepadButtonDown(GamepadButton(b))) return true;
    }
    return false;
}

}  // namespace

Command KeyFocus::Read() {
    // Called even when a key then overrides it, because StickPush must see every frame to keep
    // stickWas_ current.
    Command command = StickPush();
    for (const Key& k : keys) {
        if (Input::GetKeyDown(k.key) || Input::GetGamepadButtonDown(k.button)) {
            command = k.command;
            break;
        }
    }
    if (Input::touchCount() > 0) Show(false);
    // Comes after the touch test, so a key pressed in the same frame as a touch leaves the
    // highlight on. A key without a command brings it back too.
    if (command != Command::None || Input::anyKeyDown() || AnyButtonDown()) Show(true);
    return command;
}

// A push counts when the stick leaves the rest or turns another way, not while it is held.
Command KeyFocus::StickPush() {
    const float x = Input::GetGamepadAxis(GamepadAxis::LeftX);
    const float y = Input::GetGamepadAxis(GamepadAxis::LeftY);
    Stick now = Stick::Rest;
    if (std::max(std::abs(x), std::abs(y)) > stickPush) {
        // The larger deflection wins and a tie goes to the vertical: x 0.7 with y 0.7 reads as Up.
        if (std::abs(y) >= std::abs(x))
            now = y > 0.0f ? Stick::Up : Stick::Down;
        else
            now = x > 0.0f ? Stick::Right : Stick::Left;
    }
    const bool pushed = now != stickWas_;
    // Stored before the early return and for Rest too; otherwise a second push the same way would
    // not count.
    stickWas_ = now;
    if (!pushed) return Command::None;
    switch (now) {
        case Stick::Up:
            return Command::Up;
        case Stick::Down:
            return Command::Down;
        case Stick::Left:
            return Command::Left;
        case Stick::Right:
            return Command::Right;
        default:
            return Command::None;
    }
}

void KeyFocus::Keep(engine::GameObject* root, Selectable* first) {
    // Repeated calls with the same root and first are one page, so they leave the player's focus
    // where it is.
    const bool newPage = root != root_.get() || first != first_.get();
    // Set before Live is asked, since Live tests the focus against root_.
    root_ = root;
    first_ = first;
    if (first && newPage) return Focus(first);
    // Without a first widget, even a new page keeps the old focus as long as it is usable under
    // the new root.
    if (Live(focus_.get())) return;
    const std::vector<Selectable*> shown = Shown(root);
    Focus(first ? first : shown.empty() ? nullptr : shown.front());
}

// Back and None do nothing here. On a slider, left and right change the value, so only up and down
// leave it.
void KeyFocus::Apply(Command command) {
    Selectable* widget = focus_.get();
    if (!widget) return;
    auto* slider = dynamic_cast<engine::Slider*>(widget);
    switch (command) {
        case Command::Press:
            if (auto* button = dynamic_cast<engine::Button*>(widget)) button->Press();
            if (auto* toggle = dynamic_cast<engine::Toggle*>(widget)) toggle->Press();
            break;
        case Command::Up:
            return Move({0.0f, 1.0f});
        case Command::Down:
            return Move({0.0f, -1.0f});
        case Command::Left:
            return slider ? Step(-1.0f) : Move({-1.0f, 0.0f});
        case Command::Right:
            return slider ? Step(1.0f) : Move({1.0f, 0.0f});
        default:
            break;
    }
}

// To the nearest widget straight that way (a small box level with a wide one counts), else to
// the nearest that lies that way at all, ahead counting less than aside.
void KeyFocus::Move(Vector2 direction) {
    // Larger than any distance on a screen, so a widget straight ahead beats one off to the side.
    // One 300 ahead in line scores 300; one 50 ahead and 10 aside scores 50 + 20 + 1000000.
    constexpr float offLine = 1e6f;
    const engine::Rect from = Area(focus_.get());
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* widget : Shown(root_.get())) {
        const engine::Rect to = Area(widget);
        const Vector2 d = Centre(to) - Centre(from);
        const float ahead = d.x * direction.x + d.y * direction.y;
        // The one-unit margin leaves out widgets level with the focus, whose centres may differ by
        // a fraction.
        if (widget == focus_.get() || ahead <= 1.0f) continue;
        const float aside = Aside(from, to, direction);
        const float score = ahead + 2.0f * aside + (aside > 0.0f ? offLine : 0.0f);
        // On equal scores the widget listed earlier stays.
        if (score < bestScore) {
            bestScore = score;
            best = widget;
        }
    }
    // With nothing that way the focus stays; it does not wrap round.
    if (best) Focus(best);
}

void KeyFocus::Step(float sign) {
    // The cast relies on Apply, which calls Step only after its dynamic_cast has found a slider.
    auto* slider = static_cast<engine::Slider*>(focus_.get());
    // The step is a share of the slider's range, so it takes the same number of presses to cross
    // any slider.
    slider->SetValue(slider->value() +
                     sign * sliderStep * (slider->maxValue() - slider->minValue()));
}

void KeyFocus::Focus(Selectable* widget) {
    // Kept aside because Show(false) overwrites highlighted_. The old plate must get its colour
    // back before focus_ changes; afterwards Paint could no longer reach it.
    const bool highlighted = highlighted_;
    Show(false);
    focus_ = widget;
    Show(highlighted);
}

// Takes the highlight off without forgetting highlighted_, so it returns when the hold ends.
void KeyFocus::Hold(bool held) {
    held_ = held;
    Paint();
}

void KeyFocus::Repaint() {
    const engine::Graphic* plate = focus_ ? focus_->targetGraphic() : nullptr;
    // The page has recoloured the plate under the highlight. Clearing painted_ makes Paint save
    // that new colour as the one to restore, and highlight again.
    if (painted_ && plate && plate->color() != color) painted_ = false;
    Paint();
}

void KeyFocus::Show(bool on) {
    highlighted_ = on;
    Paint();
}

// A plate that the page has painted meanwhile keeps the page's colour.
void KeyFocus::Paint() {
    engine::Graphic* plate = focus_ ? focus_->targetGraphic() : nullptr;
    const bool wanted = plate && highlighted_ && !held_;
    // Nothing to change, or no plate to change. Returning here when already painted also keeps
    // plateWas_ from being overwritten with the highlight colour.
    if (!plate || wanted == painted_) {
        painted_ = wanted;
        return;
    }
    if (wanted) {
        plateWas_ = plate->color();
        plate->SetColor(color);
    } else if (plate->color() == color) {
        plate->SetColor(plateWas_);
    }
    painted_ = wanted;
}

bool KeyFocus::Live(const Selectable* widget) const {
    // Without a root, a widget anywhere in the scene will do.
    return widget && widget->isActiveAndEnabled() && widget->IsInteractable() &&
           (!root_ || Under(widget->gameObject(), root_.get()));
}

// A null root searches the whole scene. The order of the result matters: Keep takes the front one,
// and Move settles ties by it.
std::vector<Selectable*> KeyFocus::Shown(engine::GameObject* root) {
    std::vector<Selectable*> shown;
    const std::vector<Selectable*> all = root ? root->GetComponentsInChildren<Selectable>()
                                              : engine::GameObject::FindObjectsOfType<Selectable>();
    for (Selectable* widget : all) {
        if (widget->isActiveAndEnabled() && widget->IsInteractable()) shown.push_back(widget);
    }
    return shown;
}

// Null when the object is absent, hidden, has no Button or cannot be pressed.
engine::Button* KeyFocus::ShownButton(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* button = object && object->activeInHierarchy() ? object->GetComponent<engine::Button>()
                                                         : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

// The order of the names is the preference; null when none is shown.
engine::Button* KeyFocus::FirstShown(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (engine::Button* button = ShownButton(name)) return button;
    }
    return nullptr;
}

engine::GameObject* KeyFocus::PanelOf(const engine::Button* close) {
    const engine::Transform* panel = close->transform()->parent();
    // A button without a parent stands as its own panel.
    return panel ? panel->gameObject() : close->gameObject();
}
