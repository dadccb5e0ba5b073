/*
 * Drives a car through the generated city by pressing buttons and checks that it follows a street,
 * turns left at a junction and stays on the road. A route is first picked out of the lane graph as
 * one line of points. Each frame then projects the car onto that line, picks a wanted speed and a
 * point ahead, and turns the two errors into button presses. Distances along the route tie the
 * steps together: where the turn begins, how far the car has come and where it should aim.
 */
#include <cmath>
#include <string>
#include <vector>

#include "VehicleFixture.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "vehicle/ControllerManager.h"
#include "vehicle/VehicleContent.h"
#include "vehicle/WaterChecks.h"
#include "world/CityGenerator.h"
#include "world/CityWorldBuilder.h"
#include "world/WorldContent.h"

namespace {

using engine::Vector3;

// Degrees on the ground plane, 0 along +z and growing to the right: {1, 0, 0} gives 90. Height is
// ignored.
float Yaw(const Vector3& direction) {
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

// Lanes of one street, straight on through its junctions until `minStraight` metres are
// behind, then the connector that turns left off it and the lane it leads into.
struct Route {
    std::vector<Vector3> points;
    float straight = 0.0f;  // metres before the turning connector
    float turn = 0.0f;      // degrees, positive to the right
    float length = 0.0f;
};

bool Drivable(const city::CityLayout& city, const city::Lane& lane) {
    // Connectors and unlimited lanes are turned down before the road is looked up; of the rest,
    // bridges and highways are left out.
    if (lane.isConnector() || lane.unlimited) return false;
    const city::Road& road = city.roads[lane.road];
    return road.bridge < 0 && road.kind != city::RoadKind::Highway;
}

float TurnOf(const city::Lane& from, const city::Lane& to) {
    // Compares the last segment of one lane with the first of the other, so both need at least two
    // points. DeltaAngle takes the short way round: from 170 to -170 degrees is a turn of 20, not
    // -340.
    const Vector3 in = from.points.back() - from.points[from.points.size() - 2];
    const Vector3 out = to.points[1] - to.points[0];
    return engine::Mathf::DeltaAngle(Yaw(in), Yaw(out));
}

void Append(Route& route, const city::Lane& lane) {
    for (const Vector3& p : lane.points) {
        // The gap between the route's end and the lane's first point counts too, so lanes must be
        // appended in driving order. Where two lanes meet in the same point this adds a segment of
        // zero length, which the functions below have to step over.
        if (!route.points.empty()) route.length += Vector3::Distance(route.points.back(), p);
        route.points.push_back(p);
    }
}

// The lane after `lane` whose heading turns by `lo`..`hi` degrees (right positive), through
// one connector.
const city::Lane* Next(const city::CityLayout& city, const city::Lane& lane, float lo, float hi,
                       const city::Lane** connector) {
    // Returns the first match in successor order, not the straightest one. The connector is
    // written only on success, so after a null result it still holds its earlier value.
    for (int c : lane.successors) {
        for (int n : city.lanes[c].successors) {
            const city::Lane& next = city.lanes[n];
            const float turn = TurnOf(lane, next);
            if (!Drivable(city, next) || next.length < 60.0f || turn < lo || turn > hi) continue;
            *connector = &city.lanes[c];
            return &next;
        }
    }
    return nullptr;
}

Route FindRoute(const city::CityLayout& city, float minStraight) {
    for (const city::Lane& first : city.lanes) {
        if (!Drivable(city, first)) continue;
        Route route;
        const city::Lane* lane = &first;
        Append(route, *lane);
        const city::Lane* connector = nullptr;
        // A first lane that is long enough skips the loop. The 10 degree limit holds for each
        // junction by itself, so a street may bend by more than that in all.
        while (route.length < minStraight && lane) {
            lane = Next(city, *lane, -10.0f, 10.0f, &connector);
            if (lane) {
                Append(route, *connector);
                Append(route, *lane);
            }
        }
        if (!lane) continue;
        // Left, across the junction: the wide turn a car takes at speed.
        const city::Lane* after = Next(city, *lane, -110.0f, -70.0f, &connector);
        if (!after) continue;
        // Stored before the connector is appended, so it marks the point where the turn begins.
        route.straight = route.length;
        route.turn = TurnOf(*lane, *after);
        Append(route, *connector);
        Append(route, *after);
        return route;
    }
    // No lane led to a fitting route; the caller recognises this by the empty point list.
    return {};
}

// Where along the route (metres) the ground point nearest to `p` lies, searched from `from` on.
float Progress(const Route& route, const Vector3& p, float from) {
    // Starting at `from` means the old progress is returned if no segment qualifies.
    float best = 1e9f, along = 0.0f, at = from;
    for (size_t i = 0; i + 1 < route.points.size(); ++i) {
        const Vector3 a = route.points[i], b = route.points[i + 1];
        const Vector3 ab{b.x - a.x, 0, b.z - a.z};
        const float len = ab.magnitude();
        if (len <= 0.0f) continue;
        // The share of the segment at which p projects onto it. From (0, 0) to (0, 10) on the
        // ground, a point at (2, 4) gives t = 40 / 100 = 0.4, so it lies 4 m along at a distance
        // of 2 m.
        const float t =
            engine::Mathf::Clamp01(((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / (len * len));
        const float d = Vector3::Distance({a.x + ab.x * t, 0, a.z + ab.z * t}, {p.x, 0, p.z});
        // Progress may slip back by up to 5 m but no further, so a nearby earlier stretch of the
        // route cannot capture the car.
        if (along + t * len >= from - 5.0f && d < best) {
            best = d;
            at = along + t * len;
        }
        along += len;
    }
    return at;
}

Vector3 PointAt(const Route& route, float s) {
    float along = 0.0f;
    for (size_t i = 0; i + 1 < route.points.size(); ++i) {
        const float len = Vector3::Distance(route.points[i], route.points[i + 1]);
        // With points at 0, 10 and 30 m, s = 15 falls in the second segment at (15 - 10) / 20 =
        // 0.25. Segments of zero length are passed over to avoid dividing by zero. Beyond the end
        // the last point is returned, so the route must not be empty.
        if (along + len >= s && len > 0.0f)
            return Vector3::Lerp(route.points[i], route.points[i + 1], (s - along) / len);
        along += len;
    }
    return route.points.back();
}

class CityDriveTest : public VehicleTest {
protected:
    static void SetUpTestSuite() {
        // Runs once before the suite's tests, ahead of building the city and instantiating the car
        // by its path.
        RegisterWorldContent();
        RegisterVehicleContent();
    }
};

// The drive holds only the four buttons, as a player's thumbs would: gas or brake to keep a
// speed, left or right towards a point a little ahead on the lane.
TEST_F(CityDriveTest, ButtonsDriveTwoHundredMetresAndTurnAtAJunctionOnTheRoad) {
    const city::CityLayout& layout = city::CityGenerator::FreeFlight();
    const Route route = FindRoute(layout, 230.0f);
    ASSERT_FALSE(route.points.empty()) << "the city has a long street with a turn at its end";
    {
        engine::ConstructionScope scope;
        WaterChecks::Attach(city::CityWorldBuilder::Build(layout));
    }
    ControllerManager* buttons =
        engine::GameObject::Create("ControllerManager")->AddComponent<ControllerManager>();
    const Vector3 start = PointAt(route, 3.0f);
    // The car faces along the lane, by the direction from 3 m to 8 m on the route.
    const float yaw = Yaw(PointAt(route, 8.0f) - start);
    engine::GameObject* car = engine::Resources::Instantiate(
        "car/Car1", {start.x, layout.HeightAt(start.x, start.z) + 0.2f, start.z},
        engine::Quaternion::Euler(0, yaw, 0));
    ASSERT_NE(car, nullptr);
    runtime.Frame();
    Config::Step = Config::stepInGameButNotReady;

    const VehicleController* controller = Controller(car);
    float along = 3.0f, seconds = 0.0f;
    int offRoad = 0;
    // The time limit ends the drive of a car that is stuck; the check on `along` then fails.
    while (along < route.length - 10.0f && seconds < 90.0f) {
        const Vector3 p = car->transform()->position();
        along = Progress(route, p, along);
        const float kmh = controller->speedKmh();
        // With the turn starting at 240 m, the slow zone runs from 205 to 270 m.
        const bool nearTurn = along > route.straight - 35.0f && along < route.straight + 30.0f;
        const float wanted = nearTurn ? 20.0f : 50.0f;
        // Between the two limits the car coasts: at a wanted 50 km/h it gets gas below 48 and
        // brake above 56, so the pedals do not alternate every frame.
        const bool gas = kmh<wanted - 2.0f, brake = kmh> wanted + 6.0f;
        gas ? buttons->GasButtonDown() : buttons->GasButtonUp();
        brake ? buttons->BrakeButtonDown() : buttons->BrakeButtonUp();
        // A short look-ahead in the turn, so the car does not cut the inside kerb.
        const Vector3 target =
            PointAt(route, along + (nearTurn ? 3.0f + 0.1f * kmh : 5.0f + 0.25f * kmh));
        // Positive when the target lies to the right of the car's nose. The target is 5 m ahead at
        // 20 km/h near the turn and 17.5 m ahead at 50 km/h on the straight. Within 2 degrees
        // neither button is held.
        const float error =
            engine::Mathf::DeltaAngle(Yaw(car->transform()->forward()), Yaw(target - p));
        error > 2.0f ? buttons->RightTurnButtonDown() : buttons->RightTurnButtonUp();
        error < -2.0f ? buttons->LeftTurnButtonDown() : buttons->LeftTurnButtonUp();
        runtime.Frame();
        seconds += runtime.frameDeltaTime();
        for (const VehicleWheel& w : controller->wheels) {
            // Every wheel is tested on every frame, so one wheel off the road for ten frames
            // counts ten.
            const Vector3 at = w.collider->transform()->position();
            if (!layout.IsOnRoad(at.x, at.z, 0.3f)) ++offRoad;
        }
    }
    EXPECT_GE(route.straight, 200.0f);
    EXPECT_GE(along, route.length - 10.0f)
        << "reached the end of the lane after the turn in " << seconds << " s";
    EXPECT_EQ(offRoad, 0) << "wheel-frames off the carriageway";
    // Measured from the starting direction, while route.turn covers the last junction alone; the
    // 15 degrees leave room for slight bends on the way there.
    const float heading = engine::Mathf::DeltaAngle(yaw, Yaw(car->transform()->forward()));
    EXPECT_NEAR(heading, route.turn, 15.0f) << "the car turned with the road";
    EXPECT_GT(car->transform()->up().y, 0.95f);
    EXPECT_EQ(static_cast<int>(Config::Step), Config::stepInGameButNotReady)
        << "the buttons only drive";
}

}  // namespace
