#pragma once

#include <string>

#include "engine/gl/WindowPlacement.h"

namespace engine {

// How the window and renderer start.
struct GraphicsOptions {
    std::string title = "City Patrol";
    int width = 1280;  // window size in screen points
    int height = 720;
    // Where a window opens, when not centred; it is kept on the screen, and a size larger than
    // the screen shrinks to it.
    bool centred = true;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    bool resizable = true;
    // A hidden window: the frame is only drawn into memory (screenshots, tests, benchmarks).
    bool offscreen = false;
    bool vsync = true;
    // The last frame stays readable after it is shown (a screenshot at the end of a window run).
    // Without it a window without multisampling is drawn straight into its own framebuffer.
    bool keepFrames = false;
};

}  // namespace engine
