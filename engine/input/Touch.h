#pragma once

#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during the current frame. Positions are in screen pixels with the
// origin at the bottom left, as UI canvases and touch pads measure them.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame; zero in the frame the finger went down.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
