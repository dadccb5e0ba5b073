#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "autoplay/FrameProbe.h"
#include "engine/core/Runtime.h"

// Where the wall-clock time of a run goes, for `--bench`: the whole frame, the physics step, the
// traffic's scripts (its cars, drivers, spawner, suspect AI) and the autoplay driver's own; the
// rest is the game's logic (scripts, UI, sound, scheduling). The scripts are timed in one frame
// out of `sampleEvery`, so reading the clock around each of them hardly weighs on the figures.
// Frames before the city is up (the scene builds) are left out.
class FrameProfile final : public engine::Runtime::CallbackTimer {
public:
    static constexpr long sampleEvery = 8;

    // Before the first scene: times callbacks and starts the physics stopwatch.
    void Attach(engine::Runtime& runtime);
    // After each frame: once a physics module exists, a stop watch goes after it.
    void WatchPhysics(engine::Runtime& runtime);
    // One frame of the loop took `wallSeconds`. A frame that replaced the scene, and the next
    // one, which starts the new scene's objects, are left out: they measure the build. True
    // when the frame was counted.
    bool Frame(double wallSeconds);
    // A summary of the counted frames: simulated seconds per wall second and the split, the
    // boot's split, and instructions where the CPU counts them.
    std::string Report() const;

    bool Wants(const engine::Behaviour& behaviour) override;
    void Measured(const engine::Behaviour& behaviour, double seconds) override;

private:
    enum class Group { Game, Traffic, Driver };
    Group GroupOf(const engine::Behaviour& behaviour);
    void MarkFirstFrame();
    static std::string BootReport();
    std::string InstructionReport() const;

    std::unordered_map<std::type_index, Group> groups_;
    FrameProbe::Clock::time_point stepStart_;
    bool physicsWatched_ = false;
    bool physics2dWatched_ = false;
    bool sceneChanged_ = true;   // in this frame
    bool changedBefore_ = true;  // in the frame before
    double frameTraffic_ = 0.0, frameDriver_ = 0.0, framePhysics_ = 0.0;
    long frames_ = 0;
    long sampled_ = 0;
    bool sampling_ = true;
    std::optional<long long> loopStart_;  // instructions at the first counted frame
    double simulated_ = 0.0, wall_ = 0.0, physics_ = 0.0, traffic_ = 0.0, driver_ = 0.0;
};
