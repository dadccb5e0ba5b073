#pragma once

#include "vehicle/GuiTouchZone.h"

// The emergency-lights button ("BreakButton"): a tap switches the lights and siren; its image
// shows the engaged or released icon, which the layout manager keeps.
class GuiButton : public GuiTouchZone {
public:
    // A tap from a key: the same as a finger's.
    void Tap();

protected:
    void OnRelease(bool inside) override;
};
