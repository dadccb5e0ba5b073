/*
 * Checks the torque curve, the automatic gearbox and the steering filter on their own, with no car
 * or Runtime. The curve is a pure lookup, but the gearbox and the steering carry state from one
 * Update to the next, so the order of the calls in those tests is part of what they check.
 */
#include <gtest/gtest.h>

#include "vehiclekit/AutomaticGearbox.h"
#include "vehiclekit/EngineTorqueCurve.h"
#include "vehiclekit/VehicleSteering.h"

TEST(DrivetrainTest, TorqueCurveIsLinearBetweenPointsAndFlatBeyond) {
    const EngineTorqueCurve curve({{0.2f, 0.5f}, {0.6f, 1.0f}, {1.0f, 0.7f}});
    struct Case {
        float rpm, torque;
    };
    // 0.4 lies halfway from 0.2 to 0.6, giving (0.5 + 1.0) / 2 = 0.75; 0 and 1.5 lie outside the
    // points and take the end values.
    for (const Case& c : {Case{0.0f, 0.5f}, Case{0.4f, 0.75f}, Case{0.6f, 1.0f}, Case{0.8f, 0.85f},
                          Case{1.5f, 0.7f}}) {
        EXPECT_NEAR(curve.Evaluate(c.rpm), c.torque, 1e-5f) << c.rpm;
    }
}

TEST(DrivetrainTest, GearboxShiftsUpAndDownWithoutHunting) {
    AutomaticGearbox box;
    const float maxRpm = 7000.0f;
    int shifts = 0;
    int lastGear = box.gear();
    // A steady climb of wheel speed to 2000 rpm, then a steady fall back to rest.
    for (int i = 0; i <= 2000; ++i) {
        box.Update(static_cast<float>(i), 1000.0f, maxRpm, false, 0.02f);
        // Shifts in either direction count, so one needless drop and return would add two to the
        // total.
        if (box.gear() != lastGear) ++shifts;
        lastGear = box.gear();
        EXPECT_LE(box.engineRpm(), maxRpm);
    }
    EXPECT_EQ(box.gear(), static_cast<int>(box.ratios.size()) - 1);
    EXPECT_EQ(shifts, static_cast<int>(box.ratios.size()) - 1)
        << "one shift per gear on the way up";
    for (int i = 2000; i >= 0; --i)
        box.Update(static_cast<float>(i), 1000.0f, maxRpm, false, 0.02f);
    EXPECT_EQ(box.gear(), 0);
    box.Update(0.0f, 1000.0f, maxRpm, true, 0.02f);
    EXPECT_EQ(box.gear(), -1);
    EXPECT_GE(box.engineRpm(), 1000.0f) << "the engine idles";
}

TEST(DrivetrainTest, SteeringIsSmoothedAndLocksLessAtSpeed) {
    VehicleSteering steering;
    EXPECT_NEAR(steering.Update(1.0f, 0.0f, 0.1f), 0.3f * steering.lockAtRest, 1e-4f)
        << "3 per second";
    // From 0.3 the value goes 0.6, 0.9, 1.0; the remaining steps show that it stops at the target.
    for (int i = 0; i < 10; ++i) steering.Update(1.0f, 0.0f, 0.1f);
    EXPECT_NEAR(steering.smoothed(), 1.0f, 1e-6f);
    EXPECT_NEAR(steering.Update(1.0f, 180.0f, 0.1f), steering.lockAtSpeed, 1e-4f);
    steering.Update(0.0f, 0.0f, 0.1f);
    EXPECT_NEAR(steering.smoothed(), 0.5f, 1e-5f) << "back to centre at 5 per second";
    // 0.2 s at 5 per second moves 0.5 down by 1.0 to -0.5; at the turn-in rate of 3 it would only
    // reach -0.1.
    steering.Update(-1.0f, 0.0f, 0.2f);
    EXPECT_NEAR(steering.smoothed(), -0.5f, 1e-5f) << "through centre at the return rate";
}
