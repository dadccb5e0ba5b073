#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/OpenGround.h"
#include "autoplay/OpenGroundPlanner.h"
#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float half = 120.0f;  // m: the patch of ground the tests cover
// m from the middle of a car to its side, and a little: a route never comes closer to anything.
constexpr float carSide = 1.5f;

city::Building House(float x, float z, float sx, float sz) {
    city::Building b;
    b.base = {x, 0.0f, z};
    b.size = {sx, 10.0f, sz};
    return b;
}

// The least clearance along the route, looked at every half metre.
float LeastClearance(const Route& route, const OpenGround& ground) {
    float least = 1e9f;
    for (float s = 0.0f; s <= route.length(); s += 0.5f) {
        const Vector3 p = route.PointAt(s);
        least = std::min(least, ground.Clearance(p.x, p.z));
    }
    return least;
}

TEST(OpenGroundTest, MeasuresHowFarEachPlaceIsFromWhatACarWouldHit) {
    city::CityLayout city;
    city.buildings.push_back(House(0.0f, 0.0f, 20.0f, 20.0f));
    city.trees.push_back({{50.0f, 0.0f, 50.0f}});
    city.parkedCars.push_back({{{-50.0f, 0.0f, 50.0f}, 90.0f}});
    const OpenGround ground(city, half);
    struct Case {
        Vector3 at;
        float low, high;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},        // inside the house
        {{0.0f, 0.0f, 20.0f}, 8.5f, 11.5f},      // 10 m north of its wall
        {{50.0f, 0.0f, 56.0f}, 4.0f, 6.5f},      // 6 m from a trunk
        {{-50.0f, 0.0f, 53.0f}, 1.0f, 3.0f},     // beside a parked car
        {{-50.0f, 0.0f, -50.0f}, 20.0f, 40.0f},  // in the open
        {{500.0f, 0.0f, 0.0f}, 0.0f, 0.0f},      // off the ground covered
    };
    for (const Case& c : cases) {
        const float clearance = ground.Clearance(c.at.x, c.at.z);
        EXPECT_GE(clearance, c.low) << c.at.x << ", " << c.at.z;
        EXPECT_LE(clearance, c.high) << c.at.x << ", " << c.at.z;
    }
}

// Across an empty lot the way is nearly the straight line; a house in the line is driven round
// with a car's width to spare, and a goal walled in has no way to it.
TEST(OpenGroundTest, PlansStraightAcrossOpenGroundAndRoundWhatStandsOnIt) {
    city::CityLayout open;
    const OpenGround bare(open, half);
    const OpenGroundPlanner straight(open, bare);
    const Vector3 from{-80.0f, 0.0f, -60.0f}, to{70.0f, 0.0f, 50.0f};
    const Route across = straight.Plan(from, to);
    ASSERT_FALSE(across.empty());
    EXPECT_LT(across.length(), 1.02f * PlaneGeometry::FlatDistance(from, to));

    city::CityLayout built;
    built.buildings.push_back(House(0.0f, 0.0f, 40.0f, 40.0f));
    const OpenGround ground(built, half);
    const OpenGroundPlanner planner(built, ground);
    const Route round = planner.Plan({-80.0f, 0.0f, 0.0f}, {80.0f, 0.0f, 0.0f});
    ASSERT_FALSE(round.empty());
    EXPECT_GE(LeastClearance(round, ground), carSide);
    EXPECT_LT(round.length(), 200.0f) << "round the corner, not far out";

    city::CityLayout walled;
    for (const auto& [a, b] : {std::pair{Vector3{-10, 0, -10}, Vector3{10, 0, -10}},
                               {Vector3{10, 0, -10}, Vector3{10, 0, 10}},
                               {Vector3{10, 0, 10}, Vector3{-10, 0, 10}},
                               {Vector3{-10, 0, 10}, Vector3{-10, 0, -10}}})
        walled.walls.push_back({a, b});
    const OpenGround yard(walled, half);
    EXPECT_TRUE(OpenGroundPlanner(walled, yard).Plan({-80.0f, 0.0f, 0.0f}, {0, 0, 0}).empty());
}

// Of a row of houses with a lane-wide gap and one with a gap a car fits through, only the
// second is driven through.
TEST(OpenGroundTest, TakesOnlyAGapACarFitsThrough) {
    for (const float gap : {3.0f, 12.0f}) {
        city::CityLayout city;
        city.buildings.push_back(House(0.0f, -55.0f - 0.5f * gap, 10.0f, 110.0f));
        city.buildings.push_back(House(0.0f, 55.0f + 0.5f * gap, 10.0f, 110.0f));
        const OpenGround ground(city, half);
        const Route route = OpenGroundPlanner(city, ground).Plan({-60, 0, 0}, {60, 0, 0});
        const bool through = !route.empty() && route.length() < 140.0f;
        EXPECT_EQ(through, gap > 2.0f * OpenGroundPlanner::carClearance + 2.0f) << gap;
        if (!route.empty()) {
            EXPECT_GE(LeastClearance(route, ground), carSide) << gap;
        }
    }
}

}  // namespace
