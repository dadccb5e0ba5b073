/*
 * Checks rigid bodies by building a small scene, letting simulated time pass and comparing poses
 * and velocities with values worked out by hand. Scenes come from the fixture's Ground and Box
 * helpers, and time advances through Run, through single frames, or in one test through a direct
 * fixed step. Input takes two routes: calls on the Rigidbody, and writes to the Transform that the
 * physics has to pick up at a later step. Gravity, time scale and kill height are set through
 * static or module-level calls, so they apply to the whole world and not to one body.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;

TEST_F(PhysicsTest, BoxFallsRestsOnTheGroundAndFallsAsleep) {
    Ground();
    GameObject* box = Box("Crate", {0, 5, 0}, {1, 1, 1});
    // The unit box has to drop 4.5 m, which takes about 0.96 s at 9.81 m/s², so 3 s leaves about 2
    // s for it to settle. Its centre then lies half a side above the ground's top at y = 0.
    Run(3.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    const float restingY = box->transform()->position().y;
    Run(2.0f);
    EXPECT_NEAR(box->transform()->position().y, restingY, 1e-3f) << "a resting box does not creep";
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // m/s after one 0.02 s step of 10 units on 2 kg
    };
    // With 10 units, 2 kg and 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration drops the mass
    // and gives 10 * 0.02 = 0.2, Impulse drops the time and gives 10 / 2 = 5, and VelocityChange
    // drops both and gives 10.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Runtime local;
        Physics::SetGravity(Vector3::zero());
        GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1}, 2.0f);
        auto* body = box->GetComponent<Rigidbody>();
        // The body is synced by hand and the module stepped directly, so exactly one step of 0.02
        // s runs. Going through frames would tie the result to how many fixed steps a frame holds.
        Physics::SyncTransforms();
        body->AddForce({10, 0, 0}, c.mode);
        PhysicsModule::Find()->OnFixedStep(0.02f);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, RelativeTorqueImpulseTumblesABodyWithoutGravity) {
    // What a car that falls into water goes through: no gravity, heavy drag, a spin about its
    // own axes, and a slow sink pushed by game code.
    GameObject* car = Box("Car", {0, 10, 0}, {1.8f, 1.2f, 4.4f}, 1500.0f);
    // The quarter turn takes the car's own x axis away from the world's. A torque wrongly applied
    // in world axes would then give a dot product near 0 below instead of near 1.
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* body = car->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(5.0f);
    body->SetAngularDrag(0.8f);
    Run(0.1f);
    body->AddRelativeTorque({30000, 0, 0}, ForceMode::Impulse);
    // Read with no step in between: an impulse has to show in the velocity at once. The value is
    // also the starting spin for the drag check further down.
    const Vector3 spin = body->angularVelocity();
    const Vector3 ownRight = car->transform()->right();
    EXPECT_GT(Vector3::Dot(spin.normalized(), ownRight), 0.99f)
        << "the spin is about the car's own x axis";
    Run(1.0f);
    EXPECT_NEAR(car->transform()->position().y, 10.0f, 0.01f) << "gravity is off";
    // A decay at a rate of 0.8 per second leaves about e^-0.8 = 0.45 of the spin after one second,
    // so the 0.6 bound has some room.
    EXPECT_LT(body->angularVelocity().magnitude(), spin.magnitude() * 0.6f)
        << "angular drag slows the spin";
    for (int i = 0; i < 100; ++i) {
        // The push is given again before each frame because a force acts only for the step that
        // consumes it. Acceleration mode keeps the 1500 kg out of the sum: the sinking settles
        // where 1 m/s² equals drag times speed.
        body->AddForce({0, -1, 0}, ForceMode::Acceleration);
        runtime.Frame();
    }
    EXPECT_LT(car->transform()->position().y, 10.0f);
    EXPECT_LT(body->velocity().magnitude(), 0.25f) << "drag 5 caps the sinking at 1/5 m/s";
}

TEST_F(PhysicsTest, FrozenRotationAxesDoNotTurn) {
    Physics::SetGravity(Vector3::zero());
    GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
    auto* body = box->GetComponent<Rigidbody>();
    body->SetConstraints(FreezeRotationX | FreezeRotationZ);
    Run(0.05f);
    // The same 5 rad/s is asked of all three axes, so only the constraints can explain a
    // difference. Without drag, y would turn 2.5 rad, about 143 degrees, in the half second.
    body->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Run(0.5f);
    const Vector3 euler = box->transform()->eulerAngles();
    // DeltaAngle folds the angle into -180 to 180, so a tiny negative turn reported as 359.99
    // counts as -0.01. The y check takes the absolute value, since a turn past 180 comes out
    // negative.
    EXPECT_NEAR(Mathf::DeltaAngle(0, euler.x), 0.0f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, euler.z), 0.0f, 0.01f);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, euler.y)), 10.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
    Ground();
    GameObject* pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 1});
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Run(0.5f);
    for (int i = 0; i < 120; ++i) {
        // 120 moves of 0.05 m carry the pusher from x = -3 to x = 3, so its front face ends at 3.5
        // and a crate that stays ahead of it has its centre near 4. The bound of 2 leaves room for
        // contact softness.
        pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        runtime.Frame();
    }
    EXPECT_NEAR(pusher->transform()->position().y, 1.0f, 1e-5f) << "gravity does not move it";
    EXPECT_GT(crate->transform()->position().x, 2.0f) << "it pushed the crate along";
}

// A kinematic body that stood still for a while is no longer looked at every step; moving it
// or making it dynamic must bring it back.
TEST_F(PhysicsTest, AKinematicBodyLongAtRestStillFollowsItsTransformAndFallsOnceDynamic) {
    Ground();
    GameObject* pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 1});
    auto* body = pusher->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    // Two seconds without a move are meant to be long enough for the pusher to count as resting
    // before it sets off.
    Run(2.0f);
    for (int i = 0; i < 120; ++i) {
        pusher->transform()->SetPosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        runtime.Frame();
    }
    EXPECT_GT(crate->transform()->position().x, 2.0f) << "it pushed the crate along";
    // Clear of the crate and with its base 3 m above the ground. Held there for a second it must
    // not sink; once dynamic it needs about 0.8 s to land with its centre at half its height of 2.
    pusher->transform()->SetPosition({-6, 4, 0});
    Run(1.0f);
    EXPECT_NEAR(pusher->transform()->position().y, 4.0f, 1e-5f);
    body->SetIsKinematic(false);
    Run(2.0f);
    EXPECT_NEAR(pusher->transform()->position().y, 1.0f, 0.05f) << "it fell onto the ground";
}

TEST_F(PhysicsTest, TimeScaleZeroStopsTheWorld) {
    GameObject* box = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Run(0.2f);
    const float y = box->transform()->position().y;
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    Time::SetTimeScale(1.0f);
    // Compared exactly: a single step taken at time scale zero would already change the height of
    // a falling box.
    EXPECT_EQ(box->transform()->position().y, y);
}

TEST_F(PhysicsTest, IdenticalRunsGiveIdenticalPoses) {
    const auto run = [] {
        // Each call builds its own Runtime and scene, so the second run inherits no objects or
        // contacts from the first.
        Runtime local;
        Physics::SetGravity({0, -9.81f, 0});
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 12; ++i) {
            GameObject* go = GameObject::Create("Box");
            // Neighbours are offset by less than a box side and start at different angles, so they
            // strike each other on the way down. Box 4, for example, starts at (0.7, 5.4, 0),
            // turned 28 and 52 degrees. Many contacts make a dependence on order or leftover state
            // show up in the poses.
            go->transform()->SetPosition({(i % 3) * 0.7f, 1.0f + i * 1.1f, (i % 2) * 0.3f});
            go->transform()->SetRotation(Quaternion::Euler(i * 7.0f, i * 13.0f, 0));
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>()->SetAngularVelocity({0, 1, 0});
            boxes.push_back(go);
        }
        local.RunFor(4.0);
        std::vector<float> poses;
        for (GameObject* b : boxes) {
            const Vector3 p = b->transform()->position();
            const Quaternion q = b->transform()->rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality on purpose: repeatability means the same floats, not close ones.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(PhysicsTest, NonFiniteInputIsRejectedWithOneLogLineAndNeverReachesTheWorld) {
    GameObject* box = Box("Crate", {0, 1, 0}, {1, 1, 1});
    GameObject* wheelObject = GameObject::Create("Wheel", box->transform());
    auto* wheel = wheelObject->AddComponent<WheelCollider>();
    auto* body = box->GetComponent<Rigidbody>();
    Run(0.1f);
    const std::function<void()> inputs[] = {
        [&] {
            body->AddForce({NAN, 0, 0});
        },
        [&] {
            body->AddTorque({0, INFINITY, 0}, ForceMode::Impulse);
        },
        [&] {
            body->AddForceAtPosition({0, 1, 0}, {NAN, 0, 0});
        },
        [&] {
            body->SetVelocity({0, -INFINITY, 0});
        },
        [&] {
            body->SetAngularVelocity({NAN, NAN, NAN});
        },
        [&] {
            body->MovePosition({0, NAN, 0});
        },
        [&] { body->SetMass(NAN); },
        [&] { wheel->SetMotorTorque(NAN); },
        [&] { wheel->SetSteerAngle(INFINITY); },
        [&] {
            Physics::SetGravity({0, NAN, 0});
        },
    };
    for (const auto& input : inputs) {
        // A fresh capture for each input, so that one logging twice cannot make up for another
        // that stays silent.
        LogCapture log(engine::LogLevel::Warning);
        input();
        EXPECT_EQ(log.lines.size(), 1u);
    }
    {
        LogCapture log(engine::LogLevel::Warning);
        // The Transform itself accepts the value, so the check has to happen where physics reads
        // it. The test asks for a single line over the whole 0.05 s.
        box->transform()->SetPosition({NAN, 0, 0});
        Run(0.05f);
        EXPECT_EQ(log.lines.size(), 1u) << "a transform set to NaN is refused at the next step";
    }
    Run(0.5f);
    EXPECT_TRUE(box->transform()->position().isFinite());
    EXPECT_TRUE(body->velocity().isFinite());
    // The refused torque must not have been stored either: the getter still gives the starting 0,
    // and NaN would not compare equal to it.
    EXPECT_EQ(wheel->motorTorque(), 0.0f);
}

TEST_F(PhysicsTest, BodyFallingOutOfTheWorldIsReportedOnceAndStopped) {
    LogCapture log(engine::LogLevel::Warning);
    GameObject* box = Box("Lost", {0, 0, 0}, {1, 1, 1});
    PhysicsModule::Get()->SetKillHeight(-50.0f);
    // From y = 0 the body passes -50 after about 3.2 s. The remaining 2.8 s would bring repeated
    // lines if the report were made at each step.
    Run(6.0f);
    EXPECT_EQ(log.Count("fell out of the world"), 1);
    const float y = box->transform()->position().y;
    // It stays where it was stopped, below the limit, and is not put back above it. The exact
    // comparison after another second shows that it no longer moves at all.
    EXPECT_LT(y, -50.0f);
    Run(1.0f);
    EXPECT_EQ(box->transform()->position().y, y);
    EXPECT_EQ(box->GetComponent<Rigidbody>()->velocity(), Vector3::zero());
    box->transform()->SetPosition({0, 10, 0});
    Run(0.5f);
    EXPECT_LT(box->transform()->position().y, 10.0f) << "moving it back brings it back to life";
}

TEST_F(PhysicsTest, CentreOfMassDecidesWhereABodyBalances) {
    Ground();
    GameObject* plank = Box("Plank", {0, 2, 0}, {0.2f, 2.0f, 0.2f});
    auto* body = plank->GetComponent<Rigidbody>();
    body->SetCenterOfMass({0, -0.9f, 0});
    // The offset is in the body's own space: 2 - 0.9 = 1.1. It is read before any step has run, so
    // the new centre has to count straight away.
    EXPECT_NEAR(body->worldCenterOfMass().y, 1.1f, 1e-5f);
    // The centre of mass is 0.1 m above the base and 0.1 m in from its edges, so the plank tips
    // over only beyond about 45 degrees. With the centre in the middle the limit would be about
    // 5.7 degrees, hardly more than this tilt.
    plank->transform()->SetRotation(Quaternion::Euler(0, 0, 5));
    Run(4.0f);
    EXPECT_GT(plank->transform()->up().y, 0.95f)
        << "bottom-heavy, it rights itself instead of falling over";
}
