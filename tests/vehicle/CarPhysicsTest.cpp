/*
 * Runs cars through whole engine frames and checks what their physics make of speed and contact:
 * the stored speed record, the momentum left after a hit, and the damage event. Each test builds
 * its scene, runs one frame, sets a velocity directly on the body and then reads the results after
 * further frames. Mission step and speed record are shared statics in Config, so the record test
 * writes both anew for each case.
 */
#include <cmath>
#include <string>

#include "VehicleFixture.h"
#include "engine/physics/Collision.h"
#include "vehicle/ITouchedByPlayer.h"

namespace {

using engine::Vector3;

class CarPhysicsTest : public VehicleTest {};

// Counts the contacts with anything but the ground that begin on its object.
class ContactProbe : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        // Sorted out by object name: a player box standing on the ground would otherwise count a
        // contact before it reaches its obstacle.
        if (c.gameObject->name() != "Ground") ++contacts;
    }
    int contacts = 0;
};

// A traffic car's side of the momentum rule.
class TouchHook : public engine::Component, public ITouchedByPlayer {
public:
    void OnTouchedByPlayer() override { ++touched; }
    int touched = 0;
};

TEST_F(CarPhysicsTest, SpeedRecordOnlyOutsideMissions) {
    struct Case {
        int missionStep;
        float forward;  // m/s along the car
        float record;   // before
        bool raised;
        float speed01;
    };
    // Speed01 is the size of the speed over 30 m/s, held at 1: 3 m/s gives 0.1, -25 m/s gives
    // 25/30, and 45 m/s gives 1.0 instead of 1.5. Speed itself keeps its sign.
    const Case cases[] = {
        {Config::mstepNone, 20.0f, 5.0f, true, 20.0f / 30.0f},
        {Config::mstepInGame, 20.0f, 5.0f, false, 20.0f / 30.0f},
        {Config::mstepLoading, 20.0f, 5.0f, false, 20.0f / 30.0f},
        {Config::mstepNone, -25.0f, 5.0f, false, 25.0f / 30.0f},  // reversing sets no record
        {Config::mstepNone, 3.0f, 5.0f, false, 0.1f},
        {Config::mstepNone, 45.0f, 5.0f, true, 1.0f},
    };
    engine::GameObject* car = PlayerCar({0, 50, 0});
    runtime.Frame();
    CarPhysics* physics = Physics(car);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "MissionStep " << c.missionStep << " at " << c.forward << " m/s");
        Config::MissionStep = c.missionStep;
        Config::MaxSpeed = c.record;
        // Position and velocity are both set anew, so the fall during one case does not carry over
        // into the next.
        car->transform()->SetPosition({0, 50, 0});
        Body(car)->SetVelocity(car->transform()->forward() * c.forward);
        runtime.Frame();
        EXPECT_NEAR(physics->Speed, c.forward, 0.2f);
        // A raised record is compared with the measured Speed, not with c.forward, because the
        // frame may shift the speed slightly; the check above allows 0.2 for that.
        EXPECT_FLOAT_EQ(Config::MaxSpeed, c.raised ? physics->Speed : c.record);
        EXPECT_NEAR(physics->Speed01, c.speed01, 0.01f);
    }
}

TEST_F(CarPhysicsTest, MomentumKeptOnHittingParkedAndTrafficCars) {
    struct Case {
        const char* tag;
        bool hook;
        bool kept;            // the player goes on at its speed of the step before
        bool kinematicAfter;  // the touched body
    };
    const Case cases[] = {
        {"TrafficCar", false, true, false},
        {"TrafficCar", true, true, true},  // the traffic car's hook decides about its body
        {"RigidKine", false, true, false},
        {"Wall", false, false, true},
    };
    engine::GameObject* ground = Ground();
    // Without friction the ground takes no speed, so a loss seen on contact comes from the
    // obstacle.
    ground->GetComponent<engine::Collider>()->SetFriction(0.0f);
    struct Lane {
        engine::GameObject* player;
        engine::GameObject* obstacle;
        ContactProbe* probe;
        TouchHook* hook = nullptr;
        Vector3 before;
        bool checked = false;
    };
    std::vector<Lane> lanes;
    for (int i = 0; i < 4; ++i) {
        // The lanes lie at x = -60, -20, 20 and 60, far enough apart that the four runs share one
        // scene without touching each other.
        const float x = -60.0f + 40.0f * static_cast<float>(i);
        engine::GameObject* player = engine::GameObject::Create("Car" + std::to_string(i));
        player->transform()->SetPosition({x, 0.5f, 0});
        player->AddComponent<engine::BoxCollider>();
        player->AddComponent<engine::Rigidbody>()->SetMass(1500.0f);
        player->AddComponent<CarPhysics>();
        auto* probe = player->AddComponent<ContactProbe>();
        engine::GameObject* obstacle = engine::GameObject::Create("Obstacle" + std::to_string(i));
        obstacle->SetTag(cases[i].tag);
        obstacle->transform()->SetPosition({x, 1.0f, 6.0f});
        obstacle->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        auto* body = obstacle->AddComponent<engine::Rigidbody>();
        body->SetMass(1000.0f);
        // Each obstacle starts kinematic, so a body found non-kinematic after the hit was released
        // by the touch.
        body->SetIsKinematic(true);
        Lane lane{player, obstacle, probe, nullptr, Vector3(), false};
        if (cases[i].hook) lane.hook = obstacle->AddComponent<TouchHook>();
        lanes.push_back(lane);
    }
    runtime.Frame();
    for (Lane& lane : lanes) Body(lane.player)->SetVelocity({0, 0, 15});
    for (int frame = 0; frame < 60; ++frame) {
        // Taken before every frame, so on the frame of the hit it still holds the speed from
        // before the contact.
        for (Lane& lane : lanes) lane.before = Body(lane.player)->velocity();
        runtime.Frame();
        for (int i = 0; i < 4; ++i) {
            Lane& lane = lanes[i];
            // A lane is judged once, on the frame of its first contact; what happens to the car
            // later does not matter.
            if (lane.checked || lane.probe->contacts == 0) continue;
            lane.checked = true;
            SCOPED_TRACE(cases[i].tag);
            const float after = Body(lane.player)->velocity().z;
            if (cases[i].kept) {
                EXPECT_NEAR(after, lane.before.z, 1e-3f);
            } else {
                EXPECT_LT(after, lane.before.z - 3.0f) << "an ordinary obstacle takes the speed";
            }
            EXPECT_EQ(Body(lane.obstacle)->isKinematic(), cases[i].kinematicAfter);
            if (lane.hook) {
                EXPECT_EQ(lane.hook->touched, 1);
            }
        }
    }
    // Without this a lane that missed its obstacle would pass unchecked.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(lanes[i].checked) << cases[i].tag << " was never hit";
}

TEST_F(CarPhysicsTest, CrashRaisesTheDamageEventForEachSubscriber) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetTag("Wall");
    wall->transform()->SetPosition({0, 1.0f, 12.0f});
    // The wall is 1 m deep around z = 12, so its near face is at 11.5; at 14 m/s the 1.5 s run is
    // ample to reach it.
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 3, 1});
    Ground();
    engine::GameObject* car = PlayerCar({0, 0.3f, 0}, false);
    runtime.Frame();
    CarPhysics* physics = Physics(car);
    int first = 0, second = 0;
    const auto a = physics->SubscribeCarDamage([&] { ++first; });
    physics->SubscribeCarDamage([&] { ++second; });
    // Removed before the crash by the token from subscribing, which must leave the other handler
    // in place.
    physics->UnsubscribeCarDamage(a);
    Controller(car)->handbrakeInput = 0.0f;
    Body(car)->SetVelocity({0, 0, 14});
    Run(1.5f);
    EXPECT_EQ(first, 0) << "an unsubscribed handler is not called";
    EXPECT_EQ(second, 1) << "one crash, one event";
}

}  // namespace
