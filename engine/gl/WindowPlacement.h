#pragma once

namespace engine {

// Where a window sits on the desktop and how large it is, in screen points; `centred` places it
// in the middle of the screen whatever x and y say.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool centred = true;

    static constexpr int minimumWidth = 320;
    static constexpr int minimumHeight = 200;

    // The placement moved and shrunk as little as it takes to lie wholly on the screen area
    // (`left`, `top`, `screenWidth` x `screenHeight`): a window saved on a larger screen, or on a
    // monitor since unplugged, comes back whole and reachable.
    WindowPlacement FittedTo(int left, int top, int screenWidth, int screenHeight) const;
    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
