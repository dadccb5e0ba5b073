#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "autoplay/Chase.h"
#include "world/CityGenerator.h"
#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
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

// A suspect that drove down a straight lane, then turned off it at right angles across open
// ground towards another road: where it turned and where it went, and a car on its tracks a
// little before the turn, for which the roads to the suspect near the end are more than twice
// as long as its tracks.
struct CutAcross {
    Vector3 start, way, right, turn, end;
    CarView car;
};

// The last `farSide` metres of the way across, the suspect is nearer another road than its own.
constexpr float before = 60.0f, across = 80.0f, farSide = 15.0f, carBack = 5.0f;

bool RoadsGoRound(const city::CityLayout& city, const CutAcross& c) {
    for (float along = across - farSide; along <= across; along += 5.0f) {
        Navigator roads(city);
        roads.SetDestination(c.turn + c.right * along, c.right * suspectSpeed);
        roads.Next(c.car, 100.0f, 30.0f, dt);
        if (roads.remaining() < 2.0f * (carBack + along)) return false;
    }
    return true;
}

std::optional<CutAcross> FindCutAcross(const city::CityLayout& city) {
    for (const city::Lane& lane : city.lanes) {
        if (lane.isConnector() || lane.length < 2.0f * before) continue;
        if (Vector3::Dot(lane.StartDirection(), lane.EndDirection()) < 0.9999f) continue;
        CutAcross c;
        c.start = lane.points.front();
        c.way = lane.StartDirection();
        c.right = PlaneGeometry::RightOf(c.way);
        c.turn = c.start + c.way * before;
        c.end = c.turn + c.right * across;
        if (city.NearestLanePoint(c.end, 40.0f).valid()) continue;
        c.car.position = c.turn - c.way * carBack;
        c.car.forward = c.way;
        c.car.speed = suspectSpeed;
        if (RoadsGoRound(city, c)) return c;
    }
    return {};
}

// A suspect gone off the roads is followed in its tracks by a car on them, where the roads
// would take the car round: the car turns off where the suspect did.
TEST(ChaseTest, FollowsTheTracksOfASuspectThatCutAcrossWhereTheRoadsGoRound) {
    const city::CityLayout& city = city::CityGenerator::FreeFlight();
    const std::optional<CutAcross> c = FindCutAcross(city);
    ASSERT_TRUE(c) << "no straight lane with open ground beside it in the city";
    Chase chase(city);
    const float step = suspectSpeed * dt;
    for (float along = 0.0f; along <= before; along += step)
        chase.Next(c->car, c->start + c->way * along, dt);
    int keptToRoads = 0;
    for (float along = step; along <= across; along += step) {
        const DrivePlan plan = chase.Next(c->car, c->turn + c->right * along, dt);
        const Vector3 aim = PlaneGeometry::Flat(plan.aim - c->car.position);
        const bool turnedOff =
            Vector3::Dot(aim, c->right) > 3.0f && Vector3::Dot(aim, c->way) < 15.0f;
        if (along > across - farSide && !turnedOff) ++keptToRoads;
    }
    EXPECT_EQ(keptToRoads, 0) << "frames the car kept to the roads";
}

}  // namespace
