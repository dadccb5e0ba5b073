/*
 * Fits a window's position and size into a screen area, one axis at a time.
 */
#include "engine/gl/WindowPlacement.h"

#include <algorithm>

namespace engine {

namespace {

// `start` and `length` along one axis, inside [`low`, `low` + `span`).
void FitAxis(int& start, int& length, int low, int span, int minimum) {
    length = std::clamp(length, std::min(minimum, span), std::max(span, 1));
    // Uses the length already cut above: on a 1920 span from 0, start 1800 with length 1280
    // becomes 640.
    start = std::clamp(start, low, low + std::max(span - length, 0));
}

}  // namespace

WindowPlacement WindowPlacement::FittedTo(int left, int top, int screenWidth,
                                          int screenHeight) const {
    WindowPlacement fitted = *this;
    FitAxis(fitted.x, fitted.width, left, screenWidth, minimumWidth);
    FitAxis(fitted.y, fitted.height, top, screenHeight, minimumHeight);
    return fitted;
}

}  // namespace engine
