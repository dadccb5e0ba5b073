#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/Chase.h"
#include "world/CityGenerator.h"

namespace {

using engine::Vector3;

constexpr float dt = 1.0f / 60.0f;
constexpr float suspectSpeed = 12.0f;  // m/s
constexpr float behind = 10.0f;        // m of its tracks between the car and the suspect

// 100 m north, then a tight right-angle turn to the east: where a car is `along`
// metres into that drive, and which way it faces.
Vector3 On(float along, Vector3* facing = nullptr) {
    constexpr float radius = 6.0f, straight = 100.0f;
    Vector3 p{0.0f, 0.0f, along}, f{0.0f, 0.0f, 1.0f};
    if (along > straight) {
        const float a = (along - straight) / radius;
        p = {radius - radius * std::cos(a), 0.0f, straight + radius * std::sin(a)};
        f = {std::sin(a), 0.0f, std::cos(a)};
    }
    if (facing) *facing = f;
    return p;
}

// The car right behind the suspect, pushing, as the suspect drives to `until` metres in.
DrivePlan PushUntil(float until) {
    Chase chase(city::CityGenerator::FreeFlight());
    DrivePlan plan;
    for (float along = 0.0f; along <= until; along += suspectSpeed * dt) {
        CarView car;
        car.position = On(std::max(along - behind, 0.0f), &car.forward);
        car.speed = 20.0f;
        plan = chase.Next(car, On(along), dt);
    }
    return plan;
}

// Right behind a suspect the car closes in, but only as much faster as it can shed by the time
// it touches, so it bumps and pushes rather than bouncing off; where the suspect has just
// turned, it slows to the suspect's speed for the turn instead of running wide off its back.
TEST(ChaseTest, ClosesInGentlyAndSlowsWhereTheSuspectTurned) {
    const float suspectKmh = suspectSpeed * 3.6f;
    const DrivePlan straight = PushUntil(60.0f);
    EXPECT_GT(straight.kmh, suspectKmh + 5.0f);
    EXPECT_LT(straight.kmh, suspectKmh + 20.0f);

    const DrivePlan turning = PushUntil(106.0f);
    EXPECT_FALSE(turning.ram) << "the car may brake";
    EXPECT_LT(turning.kmh, suspectKmh + 2.0f);
}

}  // namespace
