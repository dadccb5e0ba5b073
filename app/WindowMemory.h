#pragma once

#include "engine/gl/GraphicsOptions.h"
#include "engine/gl/WindowPlacement.h"

// Where the window was when the game last closed: its size, position and fullscreen state, in
// the preferences under "window.", so the next run opens it there. The first run opens centred
// at the options' size.
class WindowMemory {
public:
    WindowMemory() = delete;

    static void Recall(engine::GraphicsOptions& options);
    static void Remember(const engine::WindowPlacement& windowed, bool fullscreen);
};
