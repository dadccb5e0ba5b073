#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
class Selectable;
}  // namespace engine

// The widget that the keyboard and the gamepad act on, on a page of buttons, toggles and
// sliders: the arrows, the d-pad and a push of the left stick move it to the nearest widget that
// way (a slider takes left and right for its value), Enter and A press it. Its plate shows the
// highlight from the first key or gamepad button until a finger or the mouse is used again, so a
// player on the touch screen never sees it.
class KeyFocus {
public:
    enum class Command { None, Back, Press, Up, Down, Left, Right };
    static const engine::Color color;

    // Part of a slider's range that one left or right moves it by.
    float sliderStep = 0.1f;

    // This frame's command: Escape and B go back, Enter and A press, the rest move. Call it once
    // a frame while the page is up, so that a push of the stick counts once.
    Command Read();
    // Keeps the focus on a widget shown under `root` (every widget of the scenes when null);
    // `first` takes it when it has just come up, as a new page's safe or likely choice.
    void Keep(engine::GameObject* root, engine::Selectable* first);
    // Presses, moves, or steps a slider; Back and None are the page's own business.
    void Apply(Command command);

    engine::Selectable* focused() const { return focus_.get(); }
    void Focus(engine::Selectable* widget);
    bool highlighted() const { return highlighted_; }
    // While held, the page paints the focused plate itself (a slot waiting for a key).
    void Hold(bool held);
    // The page has painted its plates again: the highlight goes back over the new colour.
    void Repaint();

    static std::vector<engine::Selectable*> Shown(engine::GameObject* root);
    // The button of that name while it is shown and can be pressed; null otherwise.
    static engine::Button* ShownButton(const char* name);
    // The first of those buttons that is shown: a page's safe choice, the panel on top first.
    static engine::Button* FirstShown(std::initializer_list<const char*> names);
    // The panel that `close` closes: while it is up the focus stays on it, as the pointer does
    // behind its backdrop.
    static engine::GameObject* PanelOf(const engine::Button* close);

private:
    enum class Stick { Rest, Up, Down, Left, Right };

    Command StickPush();
    bool Live(const engine::Selectable* widget) const;
    void Move(engine::Vector2 direction);
    void Step(float sign);
    void Show(bool on);
    void Paint();

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Selectable> focus_;
    engine::Ref<engine::Selectable> first_;
    engine::Color plateWas_;
    bool highlighted_ = false;
    bool held_ = false;
    bool painted_ = false;
    Stick stickWas_ = Stick::Rest;
};
