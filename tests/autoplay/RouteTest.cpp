#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/Route.h"
#include "autoplay/RoutePlanner.h"
#include "world/CityGenerator.h"

namespace {

using engine::Vector3;

float Flat(const Vector3& a, const Vector3& b) {
    return Vector3{a.x - b.x, 0.0f, a.z - b.z}.magnitude();
}

// 100 m north, a right-angle corner of 10 m radius to the east, 100 m east.
Route Corner() {
    std::vector<Vector3> points;
    for (int i = 0; i <= 20; ++i) points.push_back({0.0f, 0.0f, i * 5.0f});
    for (int i = 1; i < 16; ++i) {
        const float a = i * 3.14159265f / 32.0f;
        points.push_back({10.0f - 10.0f * std::cos(a), 0.0f, 100.0f + 10.0f * std::sin(a)});
    }
    for (int i = 0; i <= 20; ++i) points.push_back({10.0f + i * 5.0f, 0.0f, 110.0f});
    return Route(points);
}

TEST(RouteTest, MeasuresOnTheGroundAndFollowsTheCarAlongIt) {
    const Route route(std::vector<Vector3>{{0, 0, 0}, {0, 5, 0}, {0, 0, 30}, {40, 9, 30}});
    EXPECT_FLOAT_EQ(route.length(), 70.0f) << "repeated points and heights do not count";
    EXPECT_FLOAT_EQ(route.Progress({3, 0, 12}, 0.0f), 12.0f);
    EXPECT_NEAR(route.PointAt(50.0f).x, 20.0f, 1e-4f);
    EXPECT_NEAR(route.DirectionAt(50.0f).x, 1.0f, 1e-5f);
    EXPECT_LE(route.Progress({40, 0, 30}, 0.0f, 20.0f), 30.0f)
        << "a car is not taken far ahead of where it was";
}

// The speed a car may have at a point, from the bends ahead and the end of the route.
TEST(RouteTest, SpeedLimitFallsBeforeTheCornerAndTheEnd) {
    const Route route = Corner();
    const float grip = 5.0f, braking = 5.0f;
    const float corner = std::sqrt(grip * 10.0f);  // m/s on a 10 m radius
    struct Case {
        float along;
        float low, high;
    };
    const Case cases[] = {
        {107.0f, corner * 0.9f, corner * 1.25f},  // in the corner
        {60.0f, 18.0f, 24.0f},                    // 40 m before it: about sqrt(c² + 2·5·40)
        {0.0f, 30.0f, 1e9f},                      // far away
    };
    for (const Case& c : cases) {
        const float v = route.SpeedLimit(c.along, 120.0f, grip, braking, 100.0f);
        EXPECT_GE(v, c.low) << "at " << c.along;
        EXPECT_LE(v, c.high) << "at " << c.along;
    }
    EXPECT_NEAR(route.SpeedLimit(route.length() - 1e-3f, 120.0f, grip, braking, 4.0f), 4.0f, 0.1f)
        << "at the end, the end speed";
}

// Plans across the real city: every point of a route lies on a lane, a route leaves from the
// car and ends at the lane point nearest the destination, and it is not a wild detour.
TEST(RoutePlannerTest, RoutesRunAlongTheCitysLanes) {
    const city::CityLayout& city = city::CityGenerator::FreeFlight();
    const RoutePlanner planner(city);
    ASSERT_GE(city.spawnSpots.size(), 2u);
    const city::Pose& start = city.spawnSpots.front();
    for (std::size_t i = 1; i < city.spawnSpots.size(); ++i) {
        const Vector3 goal = city.spawnSpots[i].position;
        const Route route = planner.Plan(start.position, start.forward(), goal);
        ASSERT_FALSE(route.empty()) << "to spawn spot " << i;
        EXPECT_LT(Flat(route.points().front(), start.position), RoutePlanner::startRadius);
        EXPECT_LT(Flat(route.end(), goal), 30.0f) << "to spawn spot " << i;
        const float straight = Flat(start.position, goal);
        EXPECT_GE(route.length(), straight - 30.0f);
        EXPECT_LE(route.length(), straight * 2.0f + 2.0f * RoutePlanner::uTurnCost)
            << "to spawn spot " << i;
        for (const Vector3& p : route.points()) {
            ASSERT_LT(city.NearestLanePoint(p, 50.0f).distance, 0.5f)
                << "off the lanes at " << p.x << ", " << p.z;
        }
    }
}

TEST(RoutePlannerTest, NoRouteWithoutALaneNearTheDestination) {
    const city::CityLayout& city = city::CityGenerator::FreeFlight();
    const city::Pose& start = city.spawnSpots.front();
    const Vector3 far{city::CityLayout::kMapHalfSize * 10.0f, 0.0f, 0.0f};
    EXPECT_TRUE(RoutePlanner(city).Plan(start.position, start.forward(), far).empty());
}

}  // namespace
