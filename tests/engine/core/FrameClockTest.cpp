/*
 * Checks how wall-clock gaps become frame lengths, how long the loop should wait for a target
 * rate, and how a stalled frame drives physics. Time points are made up from a zero start, so
 * nothing sleeps and results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using Clock = FrameClock::Clock;
using std::chrono::milliseconds;

TEST(FrameClockTest, FramesFollowTheWallClockUpToAThirdOfASecond) {
    struct Case {
        Clock::duration gap;
        float advance;
    };
    const Case cases[] = {
        {milliseconds(5), 0.005f},       // a fast frame is taken as it is
        {milliseconds(16), 0.016f},
        {milliseconds(2000), 1.0f / 3},  // a stall slows the game instead of jumping it
        {milliseconds(0), 0.0f},
        {milliseconds(-40), 0.0f},       // a clock that stepped back never runs time backwards
    };
    for (const Case& c : cases) {
        FrameClock clock;
        const Clock::time_point start{};
        EXPECT_FLOAT_EQ(clock.Tick(start, 1.0f / 60), 1.0f / 60) << "the first frame is nominal";
        EXPECT_NEAR(clock.Tick(start + c.gap, 1.0f / 60), c.advance, 1e-6f)
            << std::chrono::duration<double>(c.gap).count() << " s";
    }
}

TEST(FrameClockTest, TheLoopWaitsOnlyWhenAheadOfTheTargetRate) {
    FrameClock clock;
    const Clock::time_point start{};
    clock.Tick(start, 1.0f / 60);
    // Ticks once at start, then asks at a later moment: 5 ms into a 60 fps frame leaves 16.667 - 5
    // = 11.667 ms.
    const auto waited = [&](milliseconds took, int fps) {
        return std::chrono::duration<double>(clock.WaitBeforeNextFrame(start + took, fps)).count();
    };
    EXPECT_NEAR(waited(milliseconds(5), 60), 1.0 / 60 - 0.005, 1e-6);
    EXPECT_EQ(waited(milliseconds(20), 60), 0.0) << "a late frame starts the next at once";
    EXPECT_EQ(waited(milliseconds(5), 0), 0.0) << "no target rate: vsync alone paces";
    EXPECT_EQ(waited(milliseconds(5), -1), 0.0);
}

TEST(FrameClockTest, AStalledFrameRunsAtMostTheCappedPhysicsSteps) {
    Runtime runtime;
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    // A normal frame gets the new component going; the count is then reset so that only the
    // stalled frame is measured.
    runtime.Frame(1.0f / 60);
    counter->steps = 0;
    FrameClock clock;
    clock.Tick(Clock::time_point{}, 1.0f / 60);
    runtime.Frame(clock.Tick(Clock::time_point{} + milliseconds(2000), 1.0f / 60));
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3, 1e-6f);
    // The extra step allows for time left in the accumulator by the frame before.
    EXPECT_LE(counter->steps, static_cast<int>(Time::maximumDeltaTime() / Time::fixedDeltaTime()) + 1);
    EXPECT_GE(counter->steps, 16);
    counter->steps = 0;
    // The gap is measured from the real moment of the last tick, 2005 - 2000 = 5 ms; the time cut
    // off by the cap is not paid back later.
    runtime.Frame(clock.Tick(Clock::time_point{} + milliseconds(2005), 1.0f / 60));
    EXPECT_NEAR(Time::deltaTime(), 0.005f, 1e-6f);
    EXPECT_LE(counter->steps, 1) << "a 5 ms frame runs a step only when the accumulator is full";
}

}  // namespace
}  // namespace engine
