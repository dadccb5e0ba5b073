/*
 * Collects wall time from three sources and turns it into the benchmark's text. Probes in the
 * module list bracket the physics steps, the runtime's callback timer reports the scripts, and
 * Frame closes each frame by moving its figures into the totals or dropping them. GroupOf decides
 * where a script's time goes, and the game's own share is never measured but is what Report has
 * left after the other three. Attach has to come before the physics module is added, or its probe
 * would not start the watch ahead of the step.
 */
#include "autoplay/FrameProfile.h"

#include <cstdio>
#include <memory>

#include "autoplay/AutoplayDriver.h"
#include "autoplay/MiniGameDriver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Milestones.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "traffic/ArrestAiController.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficCarWheel.h"
#include "traffic/TrafficLightLamps.h"
#include "traffic/TrafficPlayerLink.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficSpawner.h"

namespace {

// True as well for a class derived from a listed one; the fold stops at the first cast that
// succeeds.
template <class... Types>
bool IsOneOf(const engine::Behaviour& b) {
    return (... || (dynamic_cast<const Types*>(&b) != nullptr));
}

double Seconds(FrameProbe::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

void FrameProfile::Attach(engine::Runtime& runtime) {
    // The runtime keeps this pointer, and the probe's lambdas capture it too, so the profile must
    // stay in place and alive as long as the runtime calls back.
    runtime.SetCallbackTimer(this);
    runtime.AddModule(std::make_unique<FrameProbe>(
        [this](FrameProbe::Clock::time_point now) { stepStart_ = now; },
        [this] { sceneChanged_ = true; }));
}

// One stop watch after each physics module as it appears (the city's 3D one, the mini-game's 2D
// one); each takes the time since the one before, so a step with both counts each once.
void FrameProfile::WatchPhysics(engine::Runtime& runtime) {
    // The flags make each physics module count as new once. Without them every call would add
    // another probe.
    const bool new3d = !physicsWatched_ && runtime.GetModule<engine::PhysicsModule>();
    const bool new2d = !physics2dWatched_ && runtime.GetModule<engine::Physics2DModule>();
    if (!new3d && !new2d) return;
    physicsWatched_ = physicsWatched_ || new3d;
    physics2dWatched_ = physics2dWatched_ || new2d;
    runtime.AddModule(std::make_unique<FrameProbe>(
        [this](FrameProbe::Clock::time_point now) {
            framePhysics_ += Seconds(now - stepStart_);
            // Restarting the watch here lets a later probe measure just what ran after this one.
            // With 2 ms of 3D and then 1 ms of 2D physics, the probes add 2 and 1, not 2 and 3.
            stepStart_ = now;
        },
        nullptr));
}

// Sorts a script by its dynamic type and remembers the answer, so the row of casts runs once per
// type and later calls cost one map lookup. A type that matches neither list is cached as Game.
FrameProfile::Group FrameProfile::GroupOf(const engine::Behaviour& behaviour) {
    const std::type_index type(typeid(behaviour));
    if (const auto found = groups_.find(type); found != groups_.end()) return found->second;
    Group group = Group::Game;
    if (IsOneOf<TrafficCar, TrafficCarWheel, TrafficLightLamps, TrafficPlayerLink,
                ArrestAiController, trafficsim::TrafficDriver, trafficsim::TrafficSpawner>(
            behaviour)) {
        group = Group::Traffic;
    } else if (IsOneOf<AutoplayDriver, MiniGameDriver>(behaviour)) {
        group = Group::Driver;
    }
    groups_.emplace(type, group);
    return group;
}

// Keeps the clock away from game scripts and from frames that are not sampled. sampling_ was set
// at the end of the previous frame, so it holds for the whole of this one.
bool FrameProfile::Wants(const engine::Behaviour& behaviour) {
    return sampling_ && GroupOf(behaviour) != Group::Game;
}

void FrameProfile::Measured(const engine::Behaviour& behaviour, double seconds) {
    switch (GroupOf(behaviour)) {
        case Group::Traffic:
            frameTraffic_ += seconds;
            break;
        case Group::Driver:
            frameDriver_ += seconds;
            break;
        case Group::Game:
            break;
    }
}

// Both flags are read before they are shifted on, since they describe this frame and the one
// before. They start out true, so the first two frames are never counted. A scene replaced in
// frame 100 leaves out 100 and 101, and counting resumes with 102 if no other change follows.
bool FrameProfile::Frame(double wallSeconds) {
    const bool counted = !sceneChanged_ && !changedBefore_;
    if (changedBefore_ && !sceneChanged_) MarkFirstFrame();
    if (counted && frames_ == 0) loopStart_ = engine::Milestones::Instructions();
    changedBefore_ = sceneChanged_;
    sceneChanged_ = false;
    if (counted) {
        ++frames_;
        wall_ += wallSeconds;
        simulated_ += engine::Time::unscaledDeltaTime();
        physics_ += framePhysics_;
        // sampling_ still tells whether the frame just ended was timed; it is set for the next one
        // further down.
        if (sampling_) {
            ++sampled_;
            traffic_ += frameTraffic_;
            driver_ += frameDriver_;
        }
    }
    // Cleared for uncounted frames too, so that the time of a scene build does not spill into the
    // next counted frame.
    framePhysics_ = frameTraffic_ = frameDriver_ = 0.0;
    // Counted frames 1, 9, 17 and so on are sampled. An uncounted frame leaves frames_ as it was,
    // so the choice is carried over to the frame after it.
    sampling_ = frames_ % sampleEvery == 0;
    return counted;
}

// The frame after a built scene's: its objects have started, and the next frame is play.
void FrameProfile::MarkFirstFrame() {
    const auto& moments = engine::Milestones::moments();
    // Marks only directly after a built milestone, so a scene change that recorded no build adds
    // no first-frame entry.
    if (!moments.empty() && moments.back().name == engine::Milestones::built)
        engine::Milestones::Mark(engine::Milestones::firstFrame);
}

// Start-up (up to the city scene), generation, build and first frame, from the milestones.
std::string FrameProfile::BootReport() {
    const auto& m = engine::Milestones::moments();
    // The split relies on the first four milestones being in order, with the first frame as the
    // fourth.
    if (m.size() < 4 || m[3].name != engine::Milestones::firstFrame)
        return "bench: the boot split was not recorded\n";
    char text[512];
    // The moments are running totals, so each stage is the difference between neighbours: 0.5,
    // 1.2, 2.0 and 2.1 s give 0.5 + 0.7 + 0.8 + 0.1.
    std::snprintf(text, sizeof text,
                  "bench: boot to the first city frame %.3f s = start-up %.3f + city generation "
                  "%.3f + world build %.3f + first frame %.3f\n",
                  m[3].seconds, m[0].seconds, m[1].seconds - m[0].seconds,
                  m[2].seconds - m[1].seconds, m[3].seconds - m[2].seconds);
    std::string report = text;
    if (!m[3].instructions) return report;
    const auto g = [](long long n) { return static_cast<double>(n) / 1e9; };
    std::snprintf(text, sizeof text,
                  "bench: boot instructions %.3f G = start-up %.3f + city generation %.3f + "
                  "world build %.3f + first frame %.3f\n",
                  g(*m[3].instructions), g(*m[0].instructions),
                  g(*m[1].instructions - *m[0].instructions),
                  g(*m[2].instructions - *m[1].instructions),
                  g(*m[3].instructions - *m[2].instructions));
    return report + text;
}

std::string FrameProfile::InstructionReport() const {
    const std::optional<long long> now = engine::Milestones::Instructions();
    // A set loopStart_ also means at least one frame was counted, which keeps the division by
    // frames_ below from being by zero.
    if (!now || !loopStart_) {
        return "bench: no instruction counter (" + engine::Milestones::counterMissing() +
               "); wall time only\n";
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "bench: instructions %.3f G so far, %.0f k a frame of the loop\n",
                  static_cast<double>(*now) / 1e9,
                  static_cast<double>(*now - *loopStart_) / 1e3 / static_cast<double>(frames_));
    return text;
}

std::string FrameProfile::Report() const {
    // Guards the divisions by frames_ and wall_ below.
    if (frames_ == 0 || wall_ <= 0.0) return "bench: no frame of the city was timed\n";
    const double perFrame = 1e6 / static_cast<double>(frames_);
    // The sampled frames stand for all of them.
    const double scale = sampled_ > 0 ? static_cast<double>(frames_) / sampled_ : 0.0;
    // Scripts are scaled up from the sampled frames: 80 frames with 10 sampled give a factor of 8.
    // Physics is timed in every counted frame and needs no scaling.
    const double traffic = traffic_ * scale, driver = driver_ * scale;
    // The remainder takes in whatever no probe or timer covered, so an error in the scaled shares
    // shows up here with the opposite sign.
    const double game = wall_ - physics_ - traffic - driver;
    char text[512];
    std::snprintf(text, sizeof text,
                  "bench: %.1f simulated s in %.3f wall s: %.0fx real time (%ld frames)\n"
                  "bench: per frame %.1f us = physics %.1f + traffic %.1f + game logic %.1f"
                  " + autoplay driver %.1f\n",
                  simulated_, wall_, simulated_ / wall_, frames_, wall_ * perFrame,
                  physics_ * perFrame, traffic * perFrame, game * perFrame, driver * perFrame);
    return text + BootReport() + InstructionReport();
}
