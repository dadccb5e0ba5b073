#pragma once

namespace engine {

class Runtime;

// The simulated clock. The loop says how far each frame advances it: a fixed frame time headless,
// so every run is reproducible, or the clamped wall-clock time of a windowed frame
// (FrameClock); nothing in the game reads the wall clock itself. A time scale of 0 stops scaled time,
// scheduled calls, scaled waits and the physics step; unscaled time goes on.
class Time {
public:
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    // The longest scaled frame time that fixed steps are run for (caps steps per frame).
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Seconds since the runtime started, in simulated unscaled time (the debug log's clock).
    static float realtimeSinceStartup() { return unscaledTime(); }

private:
    friend class Runtime;
    static void Reset();

    static inline double time_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDeltaTime_ = 0.3333333f;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
