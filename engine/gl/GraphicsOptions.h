#pragma once

#include <string>

namespace engine {

// How the window and renderer start.
struct GraphicsOptions {
    std::string title = "City Patrol";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    // A hidden window: the frame is only drawn into memory (screenshots, tests, benchmarks).
    bool offscreen = false;
    bool vsync = true;
};

}  // namespace engine
