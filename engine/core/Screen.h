#pragma once

namespace engine {

// The device screen in pixels. The window back-end keeps it up to date; tests and the headless
// game set it directly.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi; }
    // Seconds of inactivity before the device may sleep; NeverSleep keeps it awake.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline int sleepTimeout_ = 0;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
