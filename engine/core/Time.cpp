/*
 * Restores the clock's defaults and guards its settings: a refused value leaves the previous one
 * in force.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

void Time::Reset() {
    time_ = fixedTime_ = unscaledTime_ = 0.0;
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    maximumDeltaTime_ = 0.3333333f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::SetFixedDeltaTime(float seconds) {
    // NaN fails the comparison and infinity fails isfinite, so both are refused along with zero
    // and negatives.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Debug::LogWarning("Time: ignored a fixed time step that is not positive");
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    // Zero is accepted here, unlike for the fixed step, because it is how scaled time is paused.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Debug::LogWarning("Time: ignored a time scale that is negative or not a number");
        return;
    }
    timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) maximumDeltaTime_ = seconds;
}

}  // namespace engine
