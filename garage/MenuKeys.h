#pragma once

#include "core/KeyFocus.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Menu46;

// The menu from a keyboard or a gamepad: the highlight moves between the widgets on screen and
// presses them (Play on the main page, Go once the city is ready), Escape and B go back a page,
// close a reward panel, leave the loading panel, and on the main page open the quit prompt,
// whose Yes saves before the game quits.
class MenuKeys : public engine::Behaviour {
public:
    engine::Ref<Menu46> menu;

    void Update() override;
    void OnDisable() override;

    // The highlighted widget; null when none is shown.
    engine::Selectable* focused() const { return focus_.focused(); }

private:
    void Back();

    KeyFocus focus_;
};
