#include <gtest/gtest.h>

#include "autoplay/Pilot.h"

namespace {

using engine::Vector3;

CarView Car(float speedKmh) {
    CarView car;
    car.position = {0, 0, 0};
    car.forward = {0, 0, 1};
    car.speed = speedKmh / 3.6f;
    return car;
}

// Which buttons the thumbs hold for a point ahead and a wanted speed.
TEST(PilotTest, SteersTowardsThePointAndHoldsTheWantedSpeed) {
    struct Case {
        const char* name;
        Vector3 target;
        float speedKmh, wantedKmh;
        bool ram;
        DriveCommand expected;
    };
    const Case cases[] = {
        {"straight on, too slow", {0, 0, 30}, 20, 50, false, {true, false, false, false}},
        {"right, at speed", {10, 0, 20}, 50, 50, false, {false, false, false, true}},
        {"left, at speed", {-10, 0, 20}, 50, 50, false, {false, false, true, false}},
        {"much too fast", {0, 0, 30}, 90, 50, false, {false, true, false, false}},
        {"a little too fast coasts", {0, 0, 30}, 54, 50, false, {false, false, false, false}},
        {"pushing never brakes", {0, 0, 30}, 90, 50, true, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Pilot pilot;
        const DriveCommand got = pilot.Toward(Car(c.speedKmh), c.target, c.wantedKmh, 0.02f, c.ram);
        EXPECT_EQ(got.gas, c.expected.gas) << c.name;
        EXPECT_EQ(got.brake, c.expected.brake) << c.name;
        EXPECT_EQ(got.left, c.expected.left) << c.name;
        EXPECT_EQ(got.right, c.expected.right) << c.name;
    }
}

// A car that does not move under full gas backs out on the brake button (which reverses a car
// at a standstill), then drives on; if that never frees it, it asks for a respawn.
TEST(PilotTest, BacksOutWhenStuckAndGivesUpWhenThatNeverHelps) {
    Pilot pilot;
    const CarView stuck = Car(0.0f);
    const Vector3 ahead{5, 0, 30};
    float t = 0.0f;
    bool backed = false;
    for (; t < Pilot::stuckDelay + 0.5f; t += 0.02f) {
        const DriveCommand c = pilot.Toward(stuck, ahead, 50.0f, 0.02f);
        if (c.brake && !c.gas) {
            backed = true;
            EXPECT_TRUE(c.left) << "backing, the wheels turn away from the target";
            break;
        }
    }
    EXPECT_TRUE(backed) << "backs out after " << Pilot::stuckDelay << " s";
    EXPECT_GE(t, Pilot::stuckDelay);
    EXPECT_FALSE(pilot.stuckForGood());
    for (int i = 0; i < 100000 && !pilot.stuckForGood(); ++i)
        pilot.Toward(stuck, ahead, 50.0f, 0.02f);
    EXPECT_TRUE(pilot.stuckForGood());
    pilot.Reset();
    EXPECT_FALSE(pilot.stuckForGood());
}

// A target behind a car at a crawl: forward on one lock, back on the other, until it faces it.
TEST(PilotTest, TurnsRoundForATargetBehind) {
    Pilot pilot;
    CarView car = Car(5.0f);
    const DriveCommand forward = pilot.Toward(car, {3, 0, -20}, 40.0f, 0.02f);
    EXPECT_TRUE(forward.gas);
    EXPECT_TRUE(forward.right) << "the target is behind on the right";
    car.speed = 0.0f;
    DriveCommand back{};
    for (int i = 0; i < 200 && !back.brake; ++i)
        back = pilot.Toward(car, {3, 0, -20}, 40.0f, 0.02f);
    EXPECT_TRUE(back.brake) << "stopped against the kerb, it backs";
    EXPECT_TRUE(back.left) << "on the other lock";
}

}  // namespace
