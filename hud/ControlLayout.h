#pragma once

#include "engine/math/Rect.h"

// Where the on-screen controls go on a screen: sizes from the virtual-screen ratio and the device
// class, then one rectangle per control. Control rectangles are canvas pixels with the origin at
// the bottom left (as touches are); the pause and garage buttons are GUI rectangles with the
// origin at the top left.
class ControlLayout {
public:
    struct Device {
        float widthRatio = 1.0f;
        float dpi = 0.0f;
        bool tablet = false;
        bool miniTablet = false;
        bool mini = false;
    };
    struct Sizes {
        float pad = 0.0f;     // P
        float button = 0.0f;  // B
        float margin = 0.0f;  // M
    };
    struct Placement {
        engine::Rect leftPad;
        engine::Rect rightPad;
        engine::Rect steerPad;
        engine::Rect breakButton;
        engine::Rect centerPad;
        engine::Rect mapButton;
        engine::Rect pause;   // GUI coordinates
        engine::Rect garage;  // GUI coordinates
    };

    // Tablets cap the sizes by their physical size, so the pads fit the thumbs.
    static Sizes SizesFor(const Device& device);
    // `lift` raises the bottom controls (pixels).
    static Placement Place(const Sizes& sizes, float screenWidth, float screenHeight,
                           bool leftHanded, float lift);
};
