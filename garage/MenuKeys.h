#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
}
class Menu46;

// The menu from a keyboard or a gamepad: the arrows and the d-pad move a highlight between the
// buttons on screen (shown from the first key until the mouse or a finger is used again), Enter and
// A press the highlighted one (Play on the main page, Go once the city is ready), Escape and B go
// back a page, close a reward panel, leave the loading panel, and on the main page open the quit
// prompt, whose Yes saves before the game quits.
class MenuKeys : public engine::Behaviour {
public:
    static const engine::Color focusColor;

    engine::Ref<Menu46> menu;

    void Update() override;
    void OnDisable() override;

    // The highlighted button; null when none is shown.
    engine::Button* focused() const { return focus_.get(); }

private:
    void Back();
    void Press();
    void Move(engine::Vector2 direction);
    // Keeps the highlight on a shown button, and moves it to a page's first choice when that
    // page comes up (Go, once the city is ready).
    void KeepFocus();
    void Focus(engine::Button* button);
    void Highlight(bool on);

    engine::Ref<engine::Button> focus_;
    engine::Ref<engine::Button> firstChoice_;
    engine::Color focusWas_;
    bool highlighted_ = false;
};
