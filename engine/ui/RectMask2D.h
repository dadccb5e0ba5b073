#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the widgets below it to its rectangle, for drawing and for pointers alike (scrolling
// lists). The clip is the screen-aligned box around the rectangle.
class RectMask2D final : public Component {
public:
    void Awake() override;
};

}  // namespace engine
