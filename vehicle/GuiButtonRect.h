#pragma once

#include "vehicle/GuiTouchZone.h"

// The minimap button ("MapButton"): a tap opens the whole map, or closes it when open. Its zone
// is `myRect`, the minimap's rectangle, which the layout manager writes before StartMe (screen
// pixels, bottom-left origin).
class GuiButtonRect : public GuiTouchZone {
public:
    engine::Rect myRect;

    void StartMe() override;
    // A tap from a key: the same as a finger's.
    void Tap();

protected:
    void OnRelease(bool inside) override;
};
