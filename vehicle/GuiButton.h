#pragma once

#include "vehicle/GuiTouchZone.h"

// The emergency-lights button ("BreakButton"): a tap switches the lights and siren; its image
// shows the engaged or released icon, which the layout manager keeps.
class GuiButton : public GuiTouchZone {
protected:
    void OnRelease(bool inside) override;
};
