// The escorted car's driver: its route, standstill crash, steering wheel, forced brake, steps,
// waiting for the player, ghost and give-up, brake lights, and bad route data.
#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "traffic/TrafficCarLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/traffic/TrafficCarFixture.h"
#include "traffic/AICarController.h"
#include "traffic/EscortCarPrefab.h"
#include "traffic/SimpleCarPhysic.h"
#include "vehiclekit/WaypointsContainer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives a single escorted car over routes built on the spot and reads its driver's public fields
// to see what it decided. Each test calls Escort(), which lays out the waypoints, builds the car
// and hands it the route, then advances the shared runtime with Step() or Run() and checks the
// driver and the SimpleCarPhysic it feeds. Config::Step is global and decides whether the driver
// drives or brakes, so SetUp puts it in the game step and tests that leave that step set it
// themselves. The player object stands for the one the driver waits for or chases.
class EscortAiTest : public TrafficCarTest {
protected:
    void SetUp() override {
        // The base goes first because it resets Config and prepares the ground and the frame time;
        // the game step and the player are laid over that.
        TrafficCarTest::SetUp();
        Config::Step = Config::stepInGame;
        player = GameObject::Create("Player");
        player->SetTag("Player");
    }

    // An escorted car at the origin facing north on a route through `points`.
    AICarController* Escort(const std::vector<Vector3>& points, int offset = 0) {
        // The scope lives until the return, so the route and the offset are on the driver before
        // it closes.
        engine::ConstructionScope scope;
        GameObject* route = GameObject::Create("Route");
        auto* container = route->AddComponent<WaypointsContainer>();
        // Waypoints keep the order of `points`. An empty list leaves a container without
        // waypoints, which the bad-route test relies on.
        for (const Vector3& p : points) {
            GameObject* w = GameObject::Create("Waypoint", route->transform());
            w->transform()->SetPosition(p);
            container->waypoints.emplace_back(w->transform());
        }
        GameObject* car = EscortCarPrefab::Build(0);
        car->transform()->SetPosition({0.0f, 0.1f, 0.0f});
        auto* driver = car->GetComponent<AICarController>();
        driver->waypointsContainer = container;
        driver->OffsetCheckpointPos = offset;
        return driver;
    }
    static SimpleCarPhysic* Physic(AICarController* d) { return d->carController.get(); }
    // Converts m/s to km/h, the unit of the speed caps. Vertical speed is included, so a bouncing
    // car never reads as slower than it is.
    static float Kmh(AICarController* d) { return d->rigid->velocity().magnitude() * 3.6f; }

    GameObject* player = nullptr;
};

// Offset 4 has a half width of 2 m, so targets run from -2.0 to 1.9 in tenths. Several cars are
// built per offset because one target could fall inside the range by luck.
TEST_F(EscortAiTest, TargetsAreOffsetSideways_InTenthsOfAMetreWithinHalfTheWidth) {
    for (int offset : {0, 1, 4}) {
        for (int car = 0; car < 6; ++car) {
            AICarController* d = Escort({{0, 0, 100}}, offset);
            Step();
            const float o = d->currentCheckpointPos.x;
            const float half = 0.5f * static_cast<float>(offset);
            EXPECT_GE(o, -half - 1e-4f) << offset;
            // The upper end is excluded: for half 2 the target must be below 1.95, which leaves
            // 1.9 as the largest tenth. Offset 0 must give exactly 0.
            EXPECT_TRUE(offset == 0 ? o == 0.0f : o < half - 0.05f) << offset << ": " << o;
            EXPECT_NEAR(o * 10.0f, std::round(o * 10.0f), 1e-3f) << "steps of 0.1 m: " << o;
            EXPECT_FLOAT_EQ(d->currentCheckpointPos.z, 100.0f);
            // Every car starts at the origin, so the old one has to go before the next is built
            // there.
            engine::Object::DestroyImmediate(d->gameObject());
        }
    }
}

TEST_F(EscortAiTest, ARouteEndsWithinFortyMetresOfItsLastTargetAndTheCarStops) {
    AICarController* d = Escort({{0, 0, 80}, {0, 0, 160}, {0, 0, 240}});
    d->originalMaxSpeed = 60.0f;
    d->SetCurrentMaxSpeed(60.0f);
    Run(6.0f);
    EXPECT_GT(Kmh(d), 40.0f) << "it drives its route";
    EXPECT_LE(Kmh(d), 60.5f) << "never above its cap";
    // With offset 0 the targets lie on x 0, so the car runs straight along z and its z alone tells
    // the distance left.
    ASSERT_TRUE(engine::Mathf::Approximately(d->currentCheckpointPos.x, 0.0f));
    // At most 1500 frames of 0.02 s, that is 30 s, so a car that never arrives fails the test and
    // does not hang it.
    for (int i = 0; i < 1500 && !d->IsFinnished; ++i) Step();
    ASSERT_TRUE(d->IsFinnished);
    EXPECT_LT(d->transform()->position().z, 240.0f - 39.0f) << "at 40 m in the car's frame";
    EXPECT_EQ(d->lap, 1);
    Run(5.0f);
    EXPECT_LT(Kmh(d), 1.0f) << "an arrived car brakes to a stop";
    EXPECT_TRUE(d->IsFinnished) << "and stays arrived";
    EXPECT_FALSE(d->IsCrashed) << "standing after arrival is no standstill";
}

// Standing time adds up over separate spells and driving in between does not clear it. The first 5
// s and at most 3 s more make 8, still under 9.
TEST_F(EscortAiTest, NineSecondsOfStandingStillInAllCrashTheCar) {
    AICarController* d = Escort({{0, 0, 500}});
    d->SetCurrentMaxSpeed(0.0f);  // a cap of nothing holds it, throttle 0
    Run(5.0f);
    EXPECT_FALSE(d->IsCrashed);
    d->SetCurrentMaxSpeed(60.0f);
    Run(3.0f);
    d->SetCurrentMaxSpeed(0.0f);
    Run(3.0f);
    EXPECT_FALSE(d->IsCrashed) << "the moving spell in between does not count";
    // Adds up to 10.5 s of standing, which leaves 1.5 s for the car to roll to a halt after its
    // cap drops to 0.
    Run(2.5f);
    EXPECT_TRUE(d->IsCrashed) << "5 s and then 4 s make 9";
    EXPECT_GT(d->countArreter, AICarController::standstillCrash);
    EXPECT_TRUE(d->crashedSmokes->gameObject()->activeSelf());
}

// One call can do both movements. From -0.4 towards 0.5 the wheel first goes back by 1.5 * 0.1 =
// 0.15 to -0.25, then out by 0.3 * 0.1 = 0.03 to -0.22. From -0.1 the way back stops at 0 before
// the 0.03 is added. Neither movement passes the wish.
TEST_F(EscortAiTest, TheWheelComesBackFastGoesOutSlowlyAndNeverStraightensToAPartialWish) {
    struct Case {
        float current, wanted, after;  // one 0.1 s frame, back 1.5/s, out 0.3/s
    };
    for (const Case& c : {Case{0.0f, 0.5f, 0.03f},    // out slowly
                          Case{0.4f, 0.1f, 0.4f},     // smaller wish, same side: stays
                          Case{-0.4f, 0.5f, -0.22f},  // the other side: back fast, then out
                          Case{-0.1f, 0.5f, 0.03f},   // back to 0, then out
                          Case{0.4f, -0.5f, 0.22f},   // falls, then moves on out the far side
                          Case{0.1f, -0.02f, -0.02f},  // below the wish: 0, then out to it
                          Case{0.02f, 0.03f, 0.03f}}) {
        EXPECT_NEAR(AICarController::TurnWheel(c.current, c.wanted, 1.5f, 0.3f, 0.1f), c.after,
                    1e-5f)
            << c.current << " towards " << c.wanted;
    }
}

TEST_F(EscortAiTest, OutsideTheGameStepsTheCarBrakesWithASmallSteerAndForcedBrakesWaitForAStraightWheel) {
    AICarController* d = Escort({{0, 0, 500}});
    Step();
    Config::Step = Config::stepPause;
    Run(1.0f);
    EXPECT_EQ(Physic(d)->gasInput, 0.0f);
    EXPECT_EQ(Physic(d)->brakeInput, 1.0f);
    EXPECT_NEAR(std::fabs(Physic(d)->steerInput), 0.05f, 1e-6f);
    // The side is the driver's own choice, so only its agreement with steerWhenFinish is checked,
    // not a fixed sign.
    EXPECT_EQ(Physic(d)->steerInput > 0.0f, d->steerWhenFinish > 0.0f);

    d->ForceBrake = 0.5f;
    Step();
    EXPECT_EQ(Physic(d)->brakeInput, 200.0f) << "within ±0.1 of straight";
    // Turns the wheel by hand to the side the driver already steers to. The brake of 0.4 differs
    // from both the 1 and the 200 seen before, so any write to it would show.
    Physic(d)->steerInput = 0.3f * d->steerWhenFinish;
    Physic(d)->brakeInput = 0.4f;
    Step();
    EXPECT_EQ(Physic(d)->brakeInput, 0.4f) << "a turned wheel keeps the last brake";
    Config::Step = Config::stepWinMission;
    Step();
    EXPECT_NE(Physic(d)->brakeInput, 1.0f) << "the win step still drives";
}

// The limit lies between 89 and 99 m. The last case also shows that the full cap returns once the
// player is near again.
TEST_F(EscortAiTest, AFarPlayerHalvesTheCapByTheManhattanDistance) {
    AICarController* d = Escort({{0, 0, 500}});
    d->WaitIfPlayerTooFar = true;
    struct Case {
        Vector3 player;
        float cap;
    };
    // 70 m away on the diagonal is 99 m by |dx| + |dz|.
    for (const Case& c : {Case{{0, 0, -80}, 100.0f}, Case{{49.5f, 0, -49.5f}, 50.0f},
                          Case{{0, 0, -89}, 100.0f}}) {
        // Placed relative to the car, which moves on with each step.
        player->transform()->SetPosition(d->transform()->position() + c.player);
        Step();
        EXPECT_FLOAT_EQ(d->currentMaxSpeed, c.cap) << c.player.x;
        // The m/s copy has to follow each change of the cap: 50 km/h becomes about 13.9.
        EXPECT_FLOAT_EQ(d->maximumSpeedDiv36, c.cap / 3.6f);
    }
}

TEST_F(EscortAiTest, AFarChasingCarTurnsGhostAndBackOnItsOwnLayersAndGivesUpInTime) {
    AICarController* d = Escort({{0, 0, 500}});
    d->_AIType = AICarController::AIType::ChasePlayer;
    d->canTroughObject = true;
    d->TimeBeforeGiveUp = 1.0f;
    player->transform()->SetPosition({0, 0, 150});
    Step();
    EXPECT_TRUE(d->IsTransparent);
    EXPECT_EQ(d->gameObject()->layer(), AICarController::ghostLayer);
    EXPECT_FLOAT_EQ(d->currentMaxSpeed, 150.0f);
    // From 150 m down to 30 m, which ends the ghost state on the next step.
    player->transform()->SetPosition(d->transform()->position() + Vector3{0, 0, 30});
    Step();
    EXPECT_FALSE(d->IsTransparent);
    EXPECT_EQ(d->gameObject()->layer(), TrafficCarLayer) << "its own layer, not the player's";
    // Passes the 1 s give-up time, after which both the original and the current maximum fall to
    // 60.
    Run(1.2f);
    EXPECT_TRUE(d->IsGiveUp);
    EXPECT_FLOAT_EQ(d->originalMaxSpeed, 60.0f);
    EXPECT_FLOAT_EQ(d->currentMaxSpeed, 60.0f);
}

TEST_F(EscortAiTest, BrakeLightsGoOutTwoSecondsAfterTheLastBrake) {
    AICarController* d = Escort({{0, 0, 500}});
    Config::Step = Config::stepPause;  // braking, standing
    Run(0.5f);
    const GameObject* light = Physic(d)->brakeLigths[0].get();
    EXPECT_TRUE(light->activeSelf());
    // The game step ends the braking and the 2 s begin: 1.5 s later the light is still on, 2.5 s
    // later it is off.
    Config::Step = Config::stepInGame;
    Run(1.5f);
    EXPECT_TRUE(light->activeSelf()) << "held for 2 s";
    Run(1.0f);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(EscortAiTest, BadRouteDataIsLoggedOnceAndTheCarStaysBraked) {
    // Listens before the car exists, so a message logged while it is being built counts too.
    LogCapture log;
    AICarController* d = Escort({});
    // Runs 150 frames, so a message repeated per frame would show in the count.
    Run(3.0f);
    EXPECT_EQ(log.Count("has no route"), 1);
    EXPECT_FALSE(d->IsFinnished) << "a car without a route has not arrived";
    EXPECT_EQ(Physic(d)->brakeInput, 1.0f);
    EXPECT_LT(Kmh(d), 1.0f);
}

}  // namespace
