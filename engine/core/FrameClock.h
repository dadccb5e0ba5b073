#pragma once

#include <chrono>
#include <optional>

namespace engine {

// How far a windowed frame advances the game: the wall-clock time since the previous frame,
// clamped, so a long stall (a dragged window, a breakpoint) slows the game instead of jumping
// it. Headless runs do not use it; they keep a fixed frame, so their traces stay reproducible.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kLongestFrame = 1.0f / 3.0f;

    // The frame time of the frame that starts at `now`; the very first frame gets `firstFrame`.
    float Tick(Clock::time_point now, float firstFrame);
    // How long to sleep at `now`, after a frame, to hold `targetFrameRate` (none when it is not
    // positive or the frame ran late): the loop waits only when it is ahead.
    Clock::duration WaitBeforeNextFrame(Clock::time_point now, int targetFrameRate) const;
    static float Clamped(double seconds);

private:
    std::optional<Clock::time_point> previous_;
};

}  // namespace engine
