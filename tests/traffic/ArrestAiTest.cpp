// The fleeing suspect: its waypoint choice, its flight across the city, backing out of a wall,
// its speed cap, and the spawner keeping its hands off it.
#include <cmath>
#include <set>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "tests/traffic/TrafficCarFixture.h"
#include "tests/traffic/TrafficCityFixture.h"
#include "traffic/AITargetAllContainer.h"
#include "traffic/AITargetCenter.h"
#include "traffic/AITargetContainer.h"
#include "traffic/AITargetOne.h"
#include "traffic/ArrestAiController.h"

namespace {

using Status = Config::ArrestStatusType;
using engine::GameObject;
using engine::Vector3;

void Flee(TrafficCar* car) {
    car->SetArrestStatus(Status::Wait);
    car->SetArrestStatus(Status::Run);
}

// A network of waypoints by hand: one district, waypoints at `points`, each joined to the
// ones listed for it.
AITargetAllContainer* Network(const std::vector<Vector3>& points,
                              const std::vector<std::vector<int>>& links,
                              const Vector3& center = Vector3::zero()) {
    GameObject* root = GameObject::Create("ArrestAllContainers");
    auto* all = root->AddComponent<AITargetAllContainer>();
    GameObject* district = GameObject::Create("District0", root->transform());
    auto* container = district->AddComponent<AITargetContainer>();
    GameObject* c = GameObject::Create("Center", district->transform());
    c->transform()->SetPosition(center);
    c->AddComponent<AITargetCenter>();
    container->Center = c->transform();
    std::vector<AITargetOne*> ones;
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* w = GameObject::Create("Waypoint" + std::to_string(i), district->transform());
        w->transform()->SetPosition(points[i]);
        ones.push_back(w->AddComponent<AITargetOne>());
        container->waypoints.emplace_back(w->transform());
    }
    for (size_t i = 0; i < links.size(); ++i) {
        for (int k : links[i]) ones[i]->allConnections.emplace_back(ones[k]);
        ones[i]->nbConnections = static_cast<int>(links[i].size());
    }
    all->AllContainers.emplace_back(container);
    return all;
}

GameObject* Viewer(const Vector3& at, float yaw) {
    GameObject* v = GameObject::Create("Viewer");
    v->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
    return v;
}

class WaypointChoiceTest : public TrafficCarTest {};

TEST_F(WaypointChoiceTest, TheFirstWaypointIsTheNearestAheadElseTheDistrictsFirst) {
    // 0 behind, 1 far ahead, 2 near but 60 degrees off, 3 near ahead.
    AITargetAllContainer* net =
        Network({{0, 0, -20}, {0, 0, 200}, {35, 0, 20}, {5, 0, 60}}, {{1}, {0}, {0}, {0}});
    GameObject* car = Viewer({0, 0, 0}, 0.0f);
    EXPECT_EQ(net->GetCloseCheckpoint(*car->transform())->gameObject()->name(), "Waypoint3");
    car->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(net->GetCloseCheckpoint(*car->transform())->gameObject()->name(), "Waypoint0");
    car->transform()->SetRotation(engine::Quaternion::Euler(0, 270, 0));
    EXPECT_EQ(net->GetCloseCheckpoint(*car->transform())->gameObject()->name(), "Waypoint0")
        << "none ahead";
}

TEST_F(WaypointChoiceTest, TheNextWaypointAvoidsTurningBackWhereTheRuleAllows) {
    // From waypoint 0 the car looks north: 1 and 2 lie behind it, 3 ahead.
    AITargetAllContainer* net =
        Network({{0, 0, 0}, {-30, 0, -40}, {30, 0, -40}, {0, 0, 60}, {50, 0, 0}},
                {{1, 2, 3}, {}, {0}, {0}, {3}});
    GameObject* car = Viewer({0, 0, -5}, 0.0f);
    engine::Transform* first = net->AllContainers[0]->waypoints[0].get();
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(net->GetNextCheckpoint(first, *car->transform())->gameObject()->name(),
                  "Waypoint3");
    // A single connection is taken even behind the car; none at all keeps the waypoint.
    engine::Transform* only = net->AllContainers[0]->waypoints[2].get();
    EXPECT_EQ(net->GetNextCheckpoint(only, *car->transform())->gameObject()->name(), "Waypoint0");
    engine::Transform* deadEnd = net->AllContainers[0]->waypoints[1].get();
    EXPECT_EQ(net->GetNextCheckpoint(deadEnd, *car->transform()), deadEnd);
}

TEST_F(TrafficCarTest, TheSuspectsCapHoldsAndEasesOffApproachingAWaypoint) {
    Network({{0, 0, 600}, {0, 0, -600}}, {{1}, {0}});
    TrafficCar* car = AddCar(limitedLane, 1100.0f);  // 400 m before the first waypoint
    Step();
    Flee(car);
    ArrestAiController& ai = *car->arrestAI;
    float fastest = 0.0f, slowestNear = 1e9f;
    for (int f = 0; f < 50 * 40; ++f) {
        Step();
        const float toWaypoint = 600.0f - car->transform()->position().z;
        if (toWaypoint > 40.0f) fastest = std::max(fastest, ai.Speed);
        if (toWaypoint > 12.5f && toWaypoint < 30.0f) slowestNear = std::min(slowestNear, ai.Speed);
        if (toWaypoint < 12.0f) break;
    }
    EXPECT_LE(fastest, ai.originalMaxSpeed + 0.5f);
    EXPECT_GT(fastest, ai.originalMaxSpeed - 2.0f);
    // 12 m before the waypoint the cap is 0.76 of the full one.
    EXPECT_NEAR(slowestNear, 0.76f * ai.originalMaxSpeed, 2.5f);
}

TEST_F(TrafficCarTest, ASuspectDrivenIntoAWallBacksOutAndTurnsAway) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag("Wall");
    wall->transform()->SetPosition({0, 1.5f, 140});
    wall->AddComponent<engine::BoxCollider>()->SetSize({60, 3, 1});
    // The only way on is straight through the wall; the side rays see nothing.
    Network({{0, 0, 400}, {0, 0, -400}}, {{1}, {0}});
    TrafficCar* car = AddCar(limitedLane, 1000.0f - 60.0f);
    Step();
    Flee(car);
    ArrestAiController& ai = *car->arrestAI;
    bool backedUp = false, turnedAway = false;
    float slowest = 0.0f;
    for (int f = 0; f < 50 * 20 && !turnedAway; ++f) {
        Step();
        const Vector3 local = car->transform()->InverseTransformDirection(Body(car)->velocity());
        if (ai.gasDirection < 0.0f) slowest = std::min(slowest, local.z);
        backedUp = backedUp || slowest < -1.0f;
        turnedAway = backedUp && ai.gasDirection > 0.0f && ai.ForceTurn > 0.0f;
    }
    EXPECT_TRUE(backedUp);
    EXPECT_TRUE(turnedAway);
    EXPECT_LT(car->transform()->position().z, 140.0f);
    EXPECT_FALSE(car->crashed) << "walls do not crash a fleeing car";
}

// The suspect's rays start inside its own body, which never counts; what stands to one side of
// its way, a wall or another car, turns it to the other side.
TEST_F(TrafficCarTest, TheSuspectsRaysSteerItAwayFromWhatStandsAheadButNotFromItself) {
    Network({{0, 0, 400}, {0, 0, -400}}, {{1}, {0}});
    TrafficCar* car = AddCar(limitedLane, 500.0f);
    TrafficCar* other = AddCar(limitedLane, 100.0f, 1);
    Step();
    Flee(car);
    ArrestAiController& ai = *car->arrestAI;
    Step();
    EXPECT_FALSE(ai.raycasting) << "nothing around but its own body";
    EXPECT_EQ(ai.rayInput, 0.0f);

    GameObject* block = GameObject::Create("Block");
    block->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 3});
    struct Case {
        const char* name;
        engine::Transform* obstacle;
        float side;  // +1: to the right of the suspect's way
        float lift;  // m above the suspect
        float expectedSign;
    };
    const Case cases[] = {
        {"a block to the right", block->transform(), 1.0f, 1.0f, -1.0f},
        {"a block to the left", block->transform(), -1.0f, 1.0f, 1.0f},
        {"a car to the right", other->transform(), 1.0f, 0.0f, -1.0f},
        {"a car to the left", other->transform(), -1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        block->transform()->SetPosition({0, -50, 0});
        const engine::Transform* t = car->transform();
        const Vector3 at = t->position() + t->forward() * 9.0f + t->right() * (4.0f * c.side);
        c.obstacle->SetPositionAndRotation({at.x, t->position().y + c.lift, at.z}, t->rotation());
        Step();
        EXPECT_TRUE(ai.raycasting) << c.name;
        EXPECT_GT(ai.rayInput * c.expectedSign, 0.0f) << c.name;
    }
}

class FleeingTest : public TrafficCityTest, public ::testing::WithParamInterface<int> {};

// A minute of flight under the suspect AI from wherever the traffic put the car.
TEST_P(FleeingTest, TheSuspectCoversFiveHundredMetresOfTheNetworkWithoutLeavingTheRoads) {
    engine::Random::InitState(GetParam());
    BuildCity(1, 1);
    runtime.RunFor(1.0);
    TrafficCar* car = ActiveCars().at(0);
    Flee(car);
    const city::CityLayout& c = Layout();
    Vector3 last = car->transform()->position();
    float travelled = 0.0f, worst = -1e9f;
    std::set<std::string> waypoints;
    for (int f = 0; f < 60 * 50; ++f) {
        runtime.Frame();
        const Vector3 p = car->transform()->position();
        travelled += std::hypot(p.x - last.x, p.z - last.z);
        last = p;
        if (car->arrestAI->currentCheckpoint)
            waypoints.insert(car->arrestAI->currentCheckpoint->gameObject()->name());
        // How far outside the carriageway (or the junction square) the car is.
        const int road = c.RoadAt(p.x, p.z, 30.0f);
        float outside =
            road >= 0 ? c.DistanceFromRoad(road, p.x, p.z) - c.roads[road].halfWidth() : 1e9f;
        const int j = c.NearestJunction(p);
        if (j >= 0) {
            const Vector3 at = c.junctions[j].position;
            outside = std::min(outside, std::hypot(p.x - at.x, p.z - at.z) - c.junctions[j].radius);
        }
        worst = std::max(worst, outside);
    }
    EXPECT_GE(travelled, 500.0f);
    EXPECT_LT(worst, 1.5f) << "metres beyond the kerb";
    EXPECT_GE(waypoints.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FleeingTest, ::testing::Values(1, 2, 3));

TEST_F(TrafficCityTest, TheSpawnerNeverParksNorRespawnsASuspect) {
    BuildCity(2, 2);
    runtime.RunFor(1.0);
    TrafficCar* car = ActiveCars().at(0);
    car->SetArrestStatus(Status::Wait);
    car->SetArrestStatus(Status::Run);
    car->GoingCrash();
    car->transform()->SetPosition(car->transform()->position() + Vector3{0, 0, 700.0f});
    const Vector3 there = car->transform()->position();
    runtime.RunFor(spawner->respawnTime + 3.0);
    EXPECT_TRUE(car->isActiveAndEnabled());
    EXPECT_TRUE(car->crashed);
    // A respawn would have put it near the spawner, hundreds of metres away.
    EXPECT_LT(engine::Vector3::Distance(car->transform()->position(), there), 30.0f);
    // Back in the traffic, the wreck is cleared away like any other.
    car->SetArrestStatus(Status::None);
    runtime.RunFor(spawner->respawnTime + 1.0);
    EXPECT_FALSE(car->crashed);
    EXPECT_GT(engine::Vector3::Distance(car->transform()->position(), there), 50.0f);
}

}  // namespace
