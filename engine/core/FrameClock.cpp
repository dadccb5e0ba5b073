/*
 * Turns steady-clock readings into frame times. Tick stores the moment it is given, and
 * WaitBeforeNextFrame measures the remaining sleep from that stored moment, so before the first
 * Tick there is no wait.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FrameClock::Clamped(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) return 0.0f;
    return static_cast<float>(std::min(seconds, static_cast<double>(kLongestFrame)));
}

float FrameClock::Tick(Clock::time_point now, float firstFrame) {
    const std::optional<Clock::time_point> previous = previous_;
    previous_ = now;
    if (!previous) return firstFrame;
    return Clamped(std::chrono::duration<double>(now - *previous).count());
}

FrameClock::Clock::duration FrameClock::WaitBeforeNextFrame(Clock::time_point now,
                                                            int targetFrameRate) const {
    if (targetFrameRate <= 0 || !previous_) return Clock::duration::zero();
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    // At 50 frames a second the period is 20 ms: asked 5 ms after Tick this gives 15 ms, asked
    // after 25 ms it gives zero.
    return std::max(Clock::duration::zero(), *previous_ + period - now);
}

}  // namespace engine
