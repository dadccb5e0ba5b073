// The traffic car's own rules: its two physics models, its speed rules, crashes, pause and
// the arrest status.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/traffic/TrafficCarFixture.h"
#include "traffic/ArrestAiController.h"
#include "traffic/ArrestMissionBase.h"

namespace {

using Status = Config::ArrestStatusType;
using engine::Vector3;

// Stands in for the arrest mission: counts the damage calls.
class CountingMission : public ArrestMissionBase {
public:
    // Counts calls, not contacts: a touch reported once by Enter and twice by Stay makes three.
    int calls = 0;
    void SetCarDamage() override { ++calls; }
};

// The other side of a contact as the physics reports it: an object with a tag, hitting at a
// relative speed.
struct Contact {
    // Fills in just the object and the relative velocity. The velocity lies along z alone, so its
    // magnitude equals `speed`.
    explicit Contact(const std::string& tag, float speed = 0.0f) {
        other = engine::GameObject::Create("Other");
        other->SetTag(tag);
        collision.gameObject = other;
        collision.relativeVelocity = {0.0f, 0.0f, speed};
    }
    engine::GameObject* other;
    engine::Collision collision;
};

// The expected share is 1 - 2 * |steering|, never below 0.2: 0.1 gives 0.8, -0.25 gives 0.5, and
// 1.5 stays at 0.2. A brake or a pause makes the goal 0 whatever the steering.
TEST_F(TrafficCarTest, TheLightModelSlowsInTurnsToAFifthOfItsCruiseSpeed) {
    TrafficCar* car = AddCar();
    // Without this the car's own driver could overwrite the commands given below.
    TakeOver(car);
    Step();
    ASSERT_TRUE(car->superSimplePhysics);
    struct Case {
        float steering, brake;
        bool pause;
        float share;  // of currentMaxSpeed
    };
    const Case cases[] = {{0.0f, 0, false, 1.0f},    {0.1f, 0, false, 0.8f},
                          {-0.25f, 0, false, 0.5f},  {0.4f, 0, false, 0.2f},
                          {-0.4f, 0, false, 0.2f},   {1.5f, 0, false, 0.2f},
                          {0.0f, 0.3f, false, 0.0f}, {0.0f, 0, true, 0.0f}};
    for (const Case& c : cases) {
        car->isPause = c.pause;
        car->OnAIUpdate(c.steering, c.brake, 1.0f, false);
        // The command is only stored by OnAIUpdate; the goal is read after a step has worked it
        // out.
        Step();
        EXPECT_NEAR(car->goalVitesseXZ_imposter, c.share * car->currentMaxSpeed, 1e-4f)
            << "steering " << c.steering << " brake " << c.brake << (c.pause ? " paused" : "");
    }
    // The last case leaves the car paused, which would hold the goal at 0.
    car->isPause = false;
    car->OnAIUpdate(0.0f, 0.0f, 1.0f, false);
    Run(4.0f);
    // An exact match: the speed settles on its goal and does not just creep towards it.
    EXPECT_FLOAT_EQ(car->vitesseXZ_imposter, car->currentMaxSpeed);
    EXPECT_FLOAT_EQ(car->mySpeed, car->currentMaxSpeed);
}

TEST_F(TrafficCarTest, LanesWithoutALimitLetTheCarCruiseHalfAsFastAgain) {
    struct Case {
        int lane;
        float maxSpeed, cruise;
    };
    const Case cases[] = {
        {limitedLane, 13.0f, 13.0f}, {unlimitedLane, 13.0f, 19.89f}, {unlimitedLane, 10.0f, 15.3f}};
    for (const Case& c : cases) {
        TrafficCar* car = AddCar(c.lane);
        car->MaxSpeed = c.maxSpeed;
        // The cruise speed is a derived value, so it has to be worked out again after MaxSpeed or
        // the lane changes.
        car->UpdateMaxSpeed();
        EXPECT_NEAR(car->currentMaxSpeed, c.cruise, 1e-4f) << "lane " << c.lane;
    }
}

TEST_F(TrafficCarTest, SwitchingModelsKeepsTheSpeedAndTheKinematicFlagFollowsTheModel) {
    TrafficCar* car = AddCar();
    TakeOver(car);
    car->OnAIUpdate(0.0f, 0.0f, 1.0f, false);
    // Brings the light car up to its cruise speed first, so that there is a speed for the switch
    // to carry over.
    Run(4.0f);
    ASSERT_TRUE(car->superSimplePhysics && Body(car)->isKinematic());
    car->MakeItReal(true);
    Step();
    EXPECT_FALSE(car->superSimplePhysics);
    EXPECT_FALSE(Body(car)->isKinematic());
    EXPECT_TRUE(car->RealCar->activeSelf());
    EXPECT_FALSE(car->ImposterCar->activeSelf());
    const Vector3 v = Body(car)->velocity();
    // Only the horizontal part counts, as the body may move vertically while it settles on its
    // wheels. The 0.6 allows for what one step of physics takes away.
    EXPECT_NEAR(std::hypot(v.x, v.z), 13.0f, 0.6f);
    // A dot product above 0.99 keeps the direction within about 8 degrees of the car's heading.
    EXPECT_GT(Vector3::Dot(v.normalized(), car->transform()->forward()), 0.99f);

    // A speed unlike the cruise speed shows that the light model takes over the body's velocity
    // and not its own old value. No step follows, so the switch must do this at once.
    Body(car)->SetVelocity(car->transform()->forward() * 8.0f);
    car->MakeItReal(false);
    EXPECT_NEAR(car->vitesseXZ_imposter, 8.0f, 1e-3f);
    EXPECT_TRUE(car->superSimplePhysics && Body(car)->isKinematic());
    EXPECT_TRUE(car->ImposterCar->activeSelf());
    EXPECT_FALSE(car->RealCar->activeSelf());
}

// The player's hit needs more than 10 m/s and carCanCrash. Another traffic car needs neither, but
// a status of Wait or Run rules out a crash in the cases here, and a wall causes none.
TEST_F(TrafficCarTest, HitsCrashTheCarByStatusAndSpeedAndAnotherTrafficCarAlways) {
    struct Case {
        const char* tag;
        float speed;
        Status status;
        bool canCrash;
        bool crashes;
    };
    const Case cases[] = {
        {"Player", 10.0f, Status::None, true, false},  // exactly at the threshold
        {"Player", 10.01f, Status::None, true, true},
        {"Player", 30.0f, Status::None, false, false},
        {"Player", 30.0f, Status::Wait, true, false},
        {"Player", 30.0f, Status::Run, true, false},
        {"TrafficCar", 0.1f, Status::None, true, true},
        {"TrafficCar", 0.1f, Status::None, false, true},
        {"TrafficCar", 20.0f, Status::Run, true, false},
        {"Wall", 30.0f, Status::None, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh car at the same spot. No step runs inside the loop, so these cars
        // never meet physically.
        TrafficCar* car = AddCar();
        TakeOver(car);
        car->carCanCrash = c.canCrash;
        if (c.status != Status::None) car->SetArrestStatus(Status::Wait);
        // Run is reached through Wait, the same order the other arrest tests use.
        if (c.status == Status::Run) car->SetArrestStatus(Status::Run);
        Contact hit(c.tag, c.speed);
        // The handler is called directly, so the outcome depends on the tag and speed alone.
        car->OnCollisionEnter(hit.collision);
        EXPECT_EQ(car->crashed, c.crashes) << c.tag << " at " << c.speed;
        // A crashed car is a physical one.
        if (c.crashes) {
            EXPECT_FALSE(car->superSimplePhysics);
        }
    }
}

TEST_F(TrafficCarTest, CrashingTwiceIsCrashingOnceUntilTheCarIsPlacedAgain) {
    TrafficCar* car = AddCar();
    Step();
    car->GoingCrash();
    engine::GameObject* smoke = car->crashedSmokes->gameObject();
    auto* crashSound = smoke->GetComponent<engine::AudioSource>();
    // The car and its driver each keep a crashed flag, and the two must change together, both here
    // and when the car is placed again.
    EXPECT_TRUE(car->crashed && car->trafficAI->crashed);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_TRUE(car->crashedSmokes->isEmitting());
    EXPECT_TRUE(crashSound->isPlaying());
    // Lets the sound play on, so that a second crash restarting it would show as a time back near
    // 0.
    Run(0.3f);
    const float soundAt = crashSound->time();
    car->GoingCrash();
    EXPECT_FLOAT_EQ(crashSound->time(), soundAt);
    EXPECT_TRUE(smoke->activeSelf() && car->crashed);

    // Parking and activating is how a pooled car is used again, so this must clear every trace of
    // the crash: both flags, the smoke and the physical model.
    car->trafficAI->Park();
    const trafficsim::LanePoint p = network->graph().PointAt(limitedLane, 300.0f);
    car->trafficAI->Activate({limitedLane, p.along, p.position, p.direction});
    EXPECT_FALSE(car->crashed || car->trafficAI->crashed);
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_TRUE(car->superSimplePhysics);
}

// Range decides the model for a waiting suspect, which keeps its traffic driver. Fleeing overrides
// range and pause alike and hands the car to arrestAI until the status returns to None.
TEST_F(TrafficCarTest, AWaitingSuspectMayGoLightWhenFarAndAFleeingOneStaysRealWhateverHappens) {
    TrafficCar* car = AddCar();
    car->SetArrestStatus(Status::Wait);
    car->OnCloserRange();
    EXPECT_FALSE(car->superSimplePhysics);
    car->OnFarRange();
    EXPECT_TRUE(car->superSimplePhysics);
    EXPECT_TRUE(car->trafficAI->enabled());

    car->SetArrestStatus(Status::Run);
    EXPECT_FALSE(car->superSimplePhysics);
    // The traffic driver and the navigation must both be off, or they would compete with arrestAI
    // for the same car.
    EXPECT_FALSE(car->trafficAI->enabled() || car->trafficNav->enabled());
    EXPECT_TRUE(car->arrestAI->enabled());
    EXPECT_FLOAT_EQ(car->EngineTorque, TrafficCar::fleeingTorque);
    car->OnFarRange();
    car->SetPause(true, false);
    Run(1.0f);
    EXPECT_FALSE(car->superSimplePhysics);
    // The pause does not hold a fleeing car back.
    EXPECT_GT(car->BackWheels[0]->motorTorque(), 0.0f);
    // Torque alone could be held by a brake; a speed above 2 m/s after a second shows that the car
    // really drives.
    EXPECT_GT(car->mySpeed, 2.0f);

    // Going back to None has to undo all that Run changed: who drives the car and the engine
    // torque.
    car->SetArrestStatus(Status::None);
    EXPECT_TRUE(car->trafficAI->enabled() && car->trafficNav->enabled());
    EXPECT_FALSE(car->arrestAI->enabled());
    EXPECT_FLOAT_EQ(car->EngineTorque, TrafficCar::trafficTorque);
}

TEST_F(TrafficCarTest, PausedCarsStopAndResumingWithAPushSendsEveryCarOffAtTenMetresASecond) {
    TrafficCar* light = AddCar(limitedLane, 100.0f);
    // The same distance along, but in the other lane 10 m away, so the two cars cannot touch.
    TrafficCar* real = AddCar(unlimitedLane, 100.0f, 1);
    Step();
    real->MakeItReal(true);
    for (TrafficCar* car : {light, real}) car->SetPause(true, false);
    Run(6.0f);
    for (TrafficCar* car : {light, real}) {
        EXPECT_LT(car->mySpeed, 0.3f);
        // Only the physical car stops by its wheel brakes, so the torque is checked for that one
        // alone.
        if (!car->superSimplePhysics) {
            EXPECT_FLOAT_EQ(car->BackWheels[0]->brakeTorque(), car->brakeTorque);
        }
    }
    // Set away from 1 so that the reset done by the push can be seen.
    light->arrestAI->coefMaxSpeed = 0.6f;
    for (TrafficCar* car : {light, real}) car->SetPause(false, true);
    EXPECT_FLOAT_EQ(light->vitesseXZ_imposter, 10.0f);
    EXPECT_FLOAT_EQ(light->arrestAI->coefMaxSpeed, 1.0f);
    // The light car has its 10 m/s as soon as SetPause returns. The physical one is read after a
    // step of physics, hence the tolerance.
    Step();
    EXPECT_NEAR(Body(real)->velocity().magnitude(), 10.0f, 0.5f);
}

TEST_F(TrafficCarTest, ALightCarBelowTheGroundIsPutBackOnItAndOneOverNothingSinks) {
    TrafficCar* sunk = AddCar();
    TrafficCar* overVoid = AddCar(limitedLane, 100.0f);
    TakeOver(sunk);
    TakeOver(overVoid);
    Step();
    sunk->transform()->SetPosition(sunk->transform()->position() + Vector3{0, -3.0f, 0});
    // The ground mesh ends at x 1000, so the ray finds nothing here and groundDistance stays at
    // the full ray length.
    overVoid->transform()->SetPosition({1500.0f, 0.0f, 0.0f});
    Run(0.5f);
    EXPECT_NEAR(sunk->transform()->position().y, 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(overVoid->groundDistance, TrafficCar::groundRayLength);
    // Free fall would cover only about 1.2 m in half a second, so the light model's sinking is
    // much faster than gravity.
    EXPECT_LT(overVoid->transform()->position().y, -10.0f);
}

TEST_F(TrafficCarTest, ThePlayersTouchGivesALightCarItsBody) {
    TrafficCar* car = AddCar();
    Step();
    // The player's car finds the hook from the collider it touched, as its momentum rule does.
    ITouchedByPlayer* hook =
        car->RealCar->transform()->parent()->gameObject()->GetComponentInParent<ITouchedByPlayer>();
    ASSERT_NE(hook, nullptr);
    // The touch carries no speed, so even the lightest contact switches the model, and it does so
    // within the call.
    hook->OnTouchedByPlayer();
    EXPECT_FALSE(car->superSimplePhysics);
    EXPECT_FALSE(Body(car)->isKinematic());
}

// While the suspect is fleeing, one Enter and two Stay calls from the player make 3. The Stay from
// another traffic car adds nothing.
TEST_F(TrafficCarTest, EveryContactWithThePlayerDamagesTheSuspectOfARunningMission) {
    TrafficCar* car = AddCar();
    auto* mission = engine::GameObject::Create("Mission")->AddComponent<CountingMission>();
    car->myArrestMission = mission;
    // At 3 m/s the hit stays under the 10 m/s crash threshold, so the first contacts leave the car
    // whole for the mission.
    Contact player("Player", 3.0f);
    Contact other("TrafficCar", 3.0f);
    car->OnCollisionEnter(player.collision);
    car->OnCollisionStay(player.collision);
    EXPECT_EQ(mission->calls, 0) << "not a suspect";
    car->SetArrestStatus(Status::Wait);
    car->SetArrestStatus(Status::Run);
    car->OnCollisionEnter(player.collision);
    car->OnCollisionStay(player.collision);
    car->OnCollisionStay(player.collision);
    car->OnCollisionStay(other.collision);
    EXPECT_EQ(mission->calls, 3);
    EXPECT_FALSE(car->crashed);
}

}  // namespace
