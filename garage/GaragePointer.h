#pragma once

#include "engine/math/Vector3.h"

// The garage's one pointer: the first touch, which the left mouse button also plays. A press
// that starts on a widget belongs to the widget for its whole length: the car neither turns nor
// takes paint from it (a slider dragged over the car must not paint).
class GaragePointer {
public:
    // Reads this frame's input; call once a frame.
    void Update();

    bool pressed() const { return pressed_; }    // went down this frame, off the widgets
    bool released() const { return released_; }  // a press of ours ended this frame
    bool held() const { return held_; }          // a press of ours is down (also while pressed)
    engine::Vector2 position() const { return position_; }
    engine::Vector2 previous() const { return previous_; }  // last frame's, while held

private:
    static bool OnWidget(engine::Vector2 screen);

    bool pressed_ = false;
    bool released_ = false;
    bool held_ = false;
    bool ours_ = false;
    engine::Vector2 position_;
    engine::Vector2 previous_;
};
