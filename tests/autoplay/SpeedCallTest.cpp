// A top-speed call comes wherever the car happens to be, and the car is not moved: its time
// must be enough for the slowest car from the roads farthest from a straight long enough to
// reach the goal speed, with a fifth of the time to spare.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "autoplay/GameScreen.h"
#include "autoplay/Pilot.h"
#include "autoplay/PlayerHands.h"
#include "autoplay/SpeedRun.h"
#include "core/PrefKeys.h"
#include "engine/physics/Rigidbody.h"
#include "missions/OneRMission.h"
#include "missions/ReachSpeed.h"
#include "tests/support/GameSession.h"
#include "world/CityGenerator.h"
#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr int shortCallIndex = 23;  // call 32 in the order: the shorter top-speed run
constexpr float spare = 0.2f;       // of the time, left when the goal speed is reached

// The road lanes' middles farthest, in a straight line, from the start of every long
// straight, each at least `apart` from the ones before.
std::vector<city::LanePoint> FarthestFromAStraight(const city::CityLayout& city,
                                                   const Straights& straights, int count) {
    struct Far {
        city::LanePoint point;
        float distance;
    };
    std::vector<Far> all;
    for (const city::Lane& lane : city.lanes) {
        if (lane.isConnector() || lane.length < 40.0f) continue;
        const city::LanePoint p = city.PointOnLane(lane.id, 0.5f * lane.length);
        float nearest = 1e30f;
        for (const Straights::Run& run : straights.runs())
            nearest = std::min(nearest, PlaneGeometry::FlatDistance(run.start, p.position));
        all.push_back({p, nearest});
    }
    std::sort(all.begin(), all.end(), [](const Far& a, const Far& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.point.lane < b.point.lane;
    });
    std::vector<city::LanePoint> chosen;
    for (const Far& f : all) {
        const bool near = std::any_of(chosen.begin(), chosen.end(), [&](const city::LanePoint& c) {
            return PlaneGeometry::FlatDistance(c.position, f.point.position) < 400.0f;
        });
        if (!near) chosen.push_back(f.point);
        if (static_cast<int>(chosen.size()) == count) break;
    }
    return chosen;
}

class SpeedCallTest : public ::testing::Test, protected GameSession {
protected:
    SpeedCallTest() : GameSession(5) {}

    // The city with car `car` and the 50 s top-speed call next; the call is taken with the car
    // standing at `from`, and driven as the autoplay drives it, its clock held so the run can go
    // on. The seconds it took to reach the goal speed, with the call's own limit in `limit`.
    float Run(int car, const city::LanePoint& from, float& limit) {
        PrefKeys::car.Set(car);
        PrefKeys::currentmission.Set(shortCallIndex);
        Config::Reset();
        ManageMission::Current_task_Begin = false;
        Health::nextSceneOverride = "FreeFlight";
        runtime.LoadSceneNow("health");
        if (!RunUntil([] { return Shown("btAccept"); }, 20.0)) return failed;
        limit = Config::currentRMISSION->Timeleft;
        engine::GameObject* player = Object("Player");
        player->transform()->SetPositionAndRotation(
            from.position + Vector3{0.0f, 0.5f, 0.0f},
            engine::Quaternion::Euler(0.0f, from.yaw(), 0.0f));
        player->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::zero());
        if (!Press("btAccept") || !RunUntil([] { return Shown("BtGo"); }, 3.0)) return failed;
        Press("BtGo");
        runtime.Frame();
        return Drive();
    }

    float Drive() {
        GameScreen screen;
        PlayerHands hands;
        Pilot pilot;
        SpeedRun run(city::CityGenerator::FreeFlight());
        const float dt = runtime.frameDeltaTime();
        screen.Refresh();
        if (!ReachSpeed::Instance) return failed;
        ReachSpeed::Instance->mytime = held;
        for (int frame = 0; frame < 120 * 60; ++frame) {
            const ReachSpeed* mission = ReachSpeed::Instance.get();
            if (!mission || Config::Step != Config::stepInGame) return failed;
            if (mission->isReach240) return held - mission->mytime;
            if (const std::optional<CarView> car = screen.Car()) {
                const DrivePlan plan = run.Next(*car, dt);
                hands.Drive(pilot.Toward(*car, plan.aim, plan.kmh, dt, plan.ram));
            }
            runtime.Frame();
        }
        return failed;
    }

    static constexpr float held = 1000.0f;  // s on the clock while the test drives
    static constexpr float failed = 1e9f;
};

TEST_F(SpeedCallTest, TheSlowestCarReachesTheGoalSpeedFromTheRoadsFarthestFromAStraight) {
    const city::CityLayout& city = city::CityGenerator::FreeFlight();
    const SpeedRun reference(city);
    const std::vector<city::LanePoint> starts =
        FarthestFromAStraight(city, reference.straights(), 3);
    ASSERT_EQ(starts.size(), 3u);
    const auto where = [](const city::LanePoint& p) {
        return "(" + std::to_string(p.position.x) + ", " + std::to_string(p.position.z) + ")";
    };
    // Every car from the farthest road, then the slowest of them from the others.
    int slowest = 1;
    float longest = 0.0f, limit = 0.0f;
    for (int car = 1; car <= 10; ++car) {
        const float took = Run(car, starts[0], limit);
        EXPECT_LE(took, (1.0f - spare) * limit) << "car " << car << " from " << where(starts[0]);
        if (took > longest) {
            longest = took;
            slowest = car;
        }
    }
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const float took = Run(slowest, starts[i], limit);
        EXPECT_LE(took, (1.0f - spare) * limit)
            << "car " << slowest << " from " << where(starts[i]);
    }
    std::cout << "the slowest car, " << slowest << ", took " << longest << " s of " << limit
              << "\n";
}

}  // namespace
