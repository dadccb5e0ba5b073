#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/gl/GraphicsOptions.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The SDL window with its OpenGL 3.3 core context. Handles the window's own events (close,
// resize, F11 for fullscreen) and hands every event to the listeners.
class SdlWindow {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Null, with one log line, when there is no display or no GL 3.3 context.
    static std::unique_ptr<SdlWindow> Create(const GraphicsOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Size of the GL drawable in pixels (larger than the window on high-dpi screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool offscreen() const { return offscreen_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    // Where the window is, or was before it went fullscreen (to come back to next time).
    WindowPlacement windowedPlacement() const;

    // Polls every queued event; returns true when the drawable size changed.
    bool PumpEvents();
    void Swap();
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Set when the user asked to close the window.
    bool closeRequested() const { return closeRequested_; }

private:
    SdlWindow() = default;
    bool HandleOwnEvent(const SDL_Event& event);
    void RefreshDrawableSize();
    static WindowPlacement OnScreen(const GraphicsOptions& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    WindowPlacement beforeFullscreen_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
