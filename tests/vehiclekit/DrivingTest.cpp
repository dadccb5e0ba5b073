/*
 * Drives the whole car through the physics and checks speed, braking, steering, sliding, rest,
 * collision and repeatability against limits. The fixture leaves input polling off, so an input
 * keeps the value a test gave it until the test writes another. Tests that compare runs build each
 * one in its own local Runtime and step that instead of the fixture's.
 */
#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "engine/core/Time.h"

using engine::Vector3;

TEST_F(CarTest, AcceleratesFromRestToATopSpeedNearMaxspeed) {
    Road();
    VehicleController* car = Car();
    // Lets the car settle on its suspension before the clock starts.
    Run(1.0f);
    car->gasInput = 1.0f;
    EXPECT_LT(TimeTo(car, 100.0f, 20.0f), 6.0f) << "0 to 100 km/h";
    // Starts from the 100 km/h just reached, so the 14 s does not include the first sprint.
    EXPECT_LT(TimeTo(car, 200.0f, 30.0f), 14.0f) << "on to 200 km/h";
    Run(20.0f);
    EXPECT_GT(car->speedKmh(), car->maxspeed - 10.0f);
    EXPECT_LE(car->speedKmh(), car->maxspeed);
    EXPECT_GT(car->currentGear(), 3) << "the gearbox went up through the gears";
    EXPECT_GT(car->forwardSpeed(), 0.0f);
}

TEST_F(CarTest, ReachesTheSpeedMissionGoalUnderItsCaps) {
    // The speed mission raises maxspeed to 300 and leaves the hard cap as the car was created;
    // its goal, 250 as the HUD shows it, is 62.5 m/s = 225 km/h.
    Road();
    VehicleController* car = Car();
    // Raising maxspeed below does not raise this second cap, so the goal has to be reachable under
    // the value the car was created with.
    ASSERT_EQ(car->maximumBrideSpeed, car->maxspeed) << "the hard cap starts at maxspeed";
    car->maxspeed = 300.0f;
    car->gasInput = 1.0f;
    EXPECT_LT(TimeTo(car, 225.0f, 60.0f), 25.0f);
    EXPECT_GE(car->speedKmh(), 225.0f);
}

TEST_F(CarTest, HardSpeedCapHoldsEveryStep) {
    for (const float cap : {60.0f, 130.0f}) {
        engine::Runtime local;
        Road();
        VehicleController* car = Car();
        car->maximumBrideSpeed = cap;
        car->gasInput = 1.0f;
        float highest = 0.0f;
        for (int frame = 0; frame < 900; ++frame) {
            local.Frame();
            // Taken from the body's full velocity rather than speedKmh(), so the cap is checked
            // against the physics itself.
            highest = std::max(highest, car->body()->velocity().magnitude() * 3.6f);
        }
        // Without this lower bound a car too slow to reach the cap would pass.
        EXPECT_GT(highest, cap - 1.0f) << cap;
        EXPECT_LT(highest, cap + 1.0f) << "at most one step of acceleration above the cap, " << cap;
    }
}

TEST_F(CarTest, BrakesToAStopAndStaysThere) {
    Road();
    VehicleController* car = Car();
    car->gasInput = 1.0f;
    TimeTo(car, 100.0f, 20.0f);
    car->gasInput = 0.0f;
    car->brakeInput = 1.0f;
    const float start = car->transform()->position().z;
    float seconds = 0.0f;
    // The time limit ends the loop if the car never stops, and the check on seconds then fails
    // instead of the test hanging.
    while (car->speedKmh() > 1.0f && seconds < 10.0f) {
        runtime.Frame();
        seconds += runtime.frameDeltaTime();
    }
    EXPECT_LT(seconds, 4.5f);
    EXPECT_LT(car->transform()->position().z - start, 60.0f) << "braking distance from 100 km/h";
    car->brakeInput = 0.0f;
    // The handbrake takes over because a foot brake held at a standstill puts the car into
    // reverse.
    car->handbrakeInput = 1.0f;
    const Vector3 stopped = car->transform()->position();
    Run(3.0f);
    EXPECT_LT((car->transform()->position() - stopped).magnitude(), 0.05f);
}

TEST_F(CarTest, HoldingBrakeAtAStandstillReverses) {
    Road();
    VehicleController* car = Car();
    Run(1.0f);
    car->brakeInput = 1.0f;
    Run(3.0f);
    EXPECT_TRUE(car->reversing());
    EXPECT_LT(car->forwardSpeed(), -3.0f);
    EXPECT_LE(car->speedKmh(), car->reverseSpeed + 0.5f);
    EXPECT_EQ(car->currentGear(), -1);
}

TEST_F(CarTest, NegativeSteeringTurnsLeftAndPositiveRight) {
    for (const float steer : {-1.0f, 1.0f}) {
        engine::Runtime local;
        Road();
        VehicleController* car = Car();
        car->gasInput = 1.0f;
        while (car->speedKmh() < 50.0f) local.Frame();
        car->gasInput = 0.3f;
        car->steerInput = steer;
        local.RunFor(1.5);
        // DeltaAngle gives a signed turn: a heading of 330 becomes -30, and multiplying by a steer
        // of -1 makes it 30, so one check serves both directions.
        const float yaw = engine::Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().y);
        EXPECT_GT(yaw * steer, 20.0f) << "positive yaw turns the nose right";
        EXPECT_GT(car->transform()->position().x * steer, 1.0f);
        // An up.y of 0.95 allows a lean of about 18 degrees.
        EXPECT_GT(car->transform()->up().y, 0.95f) << "it stays on its wheels";
    }
}

TEST_F(CarTest, DriftPresetSlidesMoreButDoesNotSpin) {
    // Takes a fresh car at 80 km/h into full right lock with the throttle still open and returns
    // the largest slip angle, to either side, over 180 frames. The preset is static and is set
    // before the car is built; the fixture's TearDown restores it.
    const auto corner = [this](int preset) {
        VehicleController::behaviourPreset = preset;
        engine::Runtime local;
        Road();
        VehicleController* car = Car();
        car->applyCounterSteering = preset == BehaviourPreset::Drift;
        car->gasInput = 1.0f;
        while (car->speedKmh() < 80.0f) local.Frame();
        car->steerInput = 1.0f;
        float most = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            local.Frame();
            most = std::max(most, std::fabs(Slip(car)));
        }
        return most;
    };
    const float custom = corner(BehaviourPreset::Custom);
    const float drift = corner(BehaviourPreset::Drift);
    EXPECT_LT(custom, 15.0f);
    EXPECT_GT(drift, custom + 15.0f);
    EXPECT_LT(drift, 60.0f) << "stability control keeps a slide from becoming a spin";
}

TEST_F(CarTest, ClimbsAGentleSlopeAndHoldsOnItWithTheHandbrake) {
    Road();
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    // 200 m at 6 degrees, its foot on the road 10 m ahead of the car.
    ramp->transform()->SetPosition({0, 10.45f - 0.1f, 10.0f + 99.45f});
    // A negative pitch lifts the far end. Half the length is 100 m, and 100 sin 6° = 10.45 and 100
    // cos 6° = 99.45 put the foot at z = 10; taking off 0.1, half the slab's thickness, brings its
    // top surface level with the road there.
    ramp->transform()->SetRotation(engine::Quaternion::Euler(-6, 0, 0));
    ramp->AddComponent<engine::BoxCollider>()->SetSize({20, 0.2f, 200});
    VehicleController* car = Car();
    // At 40 km/h the car covers at most 133 m in the 12 s, so it is still on the 200 m ramp when
    // checked.
    car->maximumBrideSpeed = 40.0f;
    car->gasInput = 1.0f;
    Run(12.0f);
    EXPECT_GT(car->transform()->position().y, 8.0f) << "well up the slope";
    EXPECT_GT(car->speedKmh(), 35.0f) << "at the capped speed, not crawling";
    car->gasInput = 0.0f;
    car->handbrakeInput = 1.0f;
    car->brakeInput = 0.0f;
    // Time to come to a stop; only creep after that counts against the 5 cm.
    Run(4.0f);
    const Vector3 held = car->transform()->position();
    Run(4.0f);
    EXPECT_LT((car->transform()->position() - held).magnitude(), 0.05f);
}

TEST_F(CarTest, DoesNotJitterAtRest) {
    Road();
    VehicleController* car = Car();
    Run(2.0f);
    const Vector3 p = car->transform()->position();
    const engine::Quaternion q = car->transform()->rotation();
    Run(5.0f);
    EXPECT_LT((car->transform()->position() - p).magnitude(), 1e-3f);
    EXPECT_LT(engine::Quaternion::Angle(q, car->transform()->rotation()), 0.05f);
    EXPECT_TRUE(car->body()->IsSleeping()) << "a parked car costs nothing";
}

TEST_F(CarTest, DoesNotTunnelThroughAThinWallAt200) {
    Road();
    Wall(60.0f, 0.2f);
    VehicleController* car = Car();
    Run(0.5f);
    // About 55.6 m/s, or 0.93 m in a sixtieth of a second: more than four times the wall's
    // thickness, so a check of positions alone could step over it.
    car->body()->SetVelocity({0, 0, 200.0f / 3.6f});
    car->maximumBrideSpeed = 250.0f;
    car->gasInput = 1.0f;
    Run(3.0f);
    EXPECT_LT(car->transform()->position().z, 60.0f);
}

TEST_F(CarTest, TheSameInputsDriveTheSameLine) {
    // Runs one fixed script, with inputs chosen by frame number, and records four floats a frame:
    // position and the rotation's w.
    const auto drive = [this] {
        engine::Runtime local;
        Road();
        Wall(150.0f);
        VehicleController* car = Car();
        std::vector<float> trace;
        for (int frame = 0; frame < 600; ++frame) {
            car->gasInput = frame < 400 ? 1.0f : 0.0f;
            // Left in frames 201 to 259, straight to 300, then a gentler right; the handbrake
            // pulls at 321 to 349, inside that right turn.
            car->steerInput = frame > 200 && frame < 260 ? -1.0f : (frame > 300 ? 0.6f : 0.0f);
            car->handbrakeInput = frame > 320 && frame < 350 ? 1.0f : 0.0f;
            local.Frame();
            const Vector3 p = car->transform()->position();
            trace.insert(trace.end(), {p.x, p.y, p.z, car->transform()->rotation().w});
        }
        return trace;
    };
    const std::vector<float> first = drive();
    const std::vector<float> second = drive();
    ASSERT_EQ(first.size(), second.size());
    // Exact float equality, since any drift means the runs diverged. Value i belongs to frame i /
    // 4, and the assert stops at the first difference.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
}
