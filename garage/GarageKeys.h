#pragma once

#include "core/KeyFocus.h"
#include "engine/core/Behaviour.h"

// The garage from a keyboard or a gamepad: the highlight moves between the buttons on screen
// (PLAY first) and presses them; Escape and B close an offer panel, or go back as the back
// button does: from a view to the car, from the car to the menu.
class GarageKeys : public engine::Behaviour {
public:
    void Update() override;
    void OnDisable() override;

    engine::Selectable* focused() const { return focus_.focused(); }

private:
    KeyFocus focus_;
};
