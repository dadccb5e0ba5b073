#pragma once

#include <chrono>
#include <functional>

#include "engine/core/RuntimeModule.h"

// A listener in the frame loop for the benchmark: one before the physics module and one after
// it time each physics step, since the runtime runs its modules' fixed-step hooks in the order
// they were added; it also hears when a scene is replaced. Wall-clock time, for measuring only.
class FrameProbe final : public engine::RuntimeModule {
public:
    using Clock = std::chrono::steady_clock;

    FrameProbe(std::function<void(Clock::time_point)> onStep, std::function<void()> onSceneChange)
        : onStep_(std::move(onStep)), onSceneChange_(std::move(onSceneChange)) {}

    void OnFixedStep(float) override {
        if (onStep_) onStep_(Clock::now());
    }
    void OnSceneUnloading(engine::Scene&) override {
        if (onSceneChange_) onSceneChange_();
    }

private:
    std::function<void(Clock::time_point)> onStep_;
    std::function<void()> onSceneChange_;
};
