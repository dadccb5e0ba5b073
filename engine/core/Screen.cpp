/*
 * Stores the screen size, raising a side below 1 pixel to 1.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace engine
