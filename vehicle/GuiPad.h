#pragma once

#include "vehicle/GuiTouchZone.h"

// The area in the middle of the screen ("CenterPad"): dragging a finger over it turns the chase
// camera's view; letting go lets the view swing back behind the car.
class GuiPad : public GuiTouchZone {
public:
    // Degrees of view turn for a drag across the whole screen width.
    float degreesPerScreen = 180.0f;

protected:
    void OnPress(engine::Vector2 position) override;
    void OnDrag(engine::Vector2 position, engine::Vector2 delta) override;
    void OnRelease(bool inside) override;
};
