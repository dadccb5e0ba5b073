/*
 * Drives the 2D physics through game objects: each test builds colliders and bodies, lets a
 * Runtime advance, and reads back transforms, joint angles or recorded callbacks. Floor and Crate
 * supply the usual scene, and Recorder2D turns callbacks into strings that tests count by prefix.
 * Objects are created through a static call that names no Runtime, so a test that loops over cases
 * makes a local one before building its objects and advances that one. The polygon decomposition
 * is checked as a pure function, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Writes down every 2D callback its object receives.
struct Recorder2D : Behaviour {
    std::vector<std::string> events;
    float lastImpact = 0.0f;
    // Trigger events are noted with the other object's tag, collision events with its name, so
    // expected strings must use the right one of the two.
    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("trigger enter " + other.gameObject()->tag());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        events.push_back("trigger exit " + other.gameObject()->tag());
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("collision enter " + c.gameObject->name());
        lastImpact = c.relativeVelocity.magnitude();
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 matches only at the start of the string. A prefix also counts
        // longer names: "trigger enter Wall" would match a tag "Wall2" too.
        for (const std::string& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    GameObject* Floor() {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetTag("Wall");
        // One unit thick and centred at -0.5, so the top surface is at y = 0 and a resting unit
        // crate has its centre at 0.5.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({100, 1});
        return floor;
    }
    GameObject* Crate(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>();
        go->AddComponent<Rigidbody2D>();
        return go;
    }
    Runtime runtime;
};

}  // namespace

TEST_F(Physics2DTest, CrateFallsLandsOnceAndRests) {
    Floor();
    GameObject* crate = Crate("Crate", {0, 3, 0});
    auto* recorder = crate->AddComponent<Recorder2D>();
    runtime.RunFor(2.0);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(recorder->Count("collision enter Floor"), 1);
    // A fall of 2.5 m ends at about 7 m/s. A speed read after the contact was solved would be near
    // zero, so the bound of 5 tells the two apart.
    EXPECT_GT(recorder->lastImpact, 5.0f) << "the impact speed is the one before the landing";
}

TEST_F(Physics2DTest, HingeMotorTurnsItsBodyAndLimitsStopIt) {
    // Without gravity the motor is the only thing that turns the sword, so the angle follows from
    // speed and time alone.
    Physics2D::SetGravity({0, 0});
    GameObject* sword = GameObject::Create("Sword");
    sword->AddComponent<BoxCollider2D>()->SetSize({0.2f, 2.0f});
    sword->AddComponent<Rigidbody2D>();
    auto* hinge = sword->AddComponent<HingeJoint2D>();
    hinge->SetUseMotor(true);
    // The first number is the speed in degrees per second, the second the most torque the motor
    // may use to reach it.
    hinge->SetMotor({90.0f, 1000.0f});
    runtime.RunFor(0.5);
    EXPECT_NEAR(sword->transform()->eulerAngles().z, 45.0f, 3.0f)
        << "90 degrees per second, counter-clockwise";
    EXPECT_NEAR(sword->transform()->position().x, 0.0f, 1e-3f)
        << "the hinge holds the body in place";

    hinge->SetMotor({-90.0f, 1000.0f});
    hinge->SetUseLimits(true);
    // The sword is at about 45 degrees, inside the new range. Turning back at 90 degrees per
    // second it meets the lower limit after about 0.6 s, and for the rest of the time the motor
    // presses against the stop.
    hinge->SetLimits({-10.0f, 60.0f});
    runtime.RunFor(2.0);
    EXPECT_NEAR(hinge->jointAngle(), -10.0f, 1.5f);
}

TEST_F(Physics2DTest, WeakMotorCannotLiftAHeavyBodyAStrongOneCan) {
    struct Case {
        float torque;
        bool lifts;
    };
    for (const Case& c : {Case{1.0f, false}, Case{500.0f, true}}) {
        Runtime local;
        GameObject* arm = GameObject::Create("Arm");
        arm->transform()->SetPosition({1, 0, 0});
        arm->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.2f});
        auto* body = arm->AddComponent<Rigidbody2D>();
        body->SetMass(5.0f);
        auto* hinge = arm->AddComponent<HingeJoint2D>();
        // The anchor is in the arm's own space: with the centre at x = 1 it puts the pivot at the
        // world origin, one metre from the centre of mass. Gravity then pulls with 5 * 9.81 * 1,
        // about 49 N·m, which lies between the two torques tried.
        hinge->SetAnchor({-1, 0});
        hinge->SetUseMotor(true);
        hinge->SetMotor({60.0f, c.torque});
        local.RunFor(1.0);
        // A motor that wins turns the arm about 60 degrees in the second, and one that loses lets
        // it drop to a negative angle, so 20 separates them clearly.
        EXPECT_EQ(hinge->jointAngle() > 20.0f, c.lifts)
            << "torque " << c.torque << " angle " << hinge->jointAngle();
    }
}

TEST_F(Physics2DTest, FeetSensorReportsTheWallTagOnEnterAndExit) {
    Floor();
    GameObject* knight = Crate("Knight", {0, 2, 0});
    knight->SetTag("Player");
    GameObject* feet = GameObject::Create("Feet", knight->transform());
    // The sensor spans 0.45 to 0.65 below the knight's centre, so it reaches 0.15 past the crate's
    // underside and overlaps the floor while the knight stands.
    feet->transform()->SetLocalPosition({0, -0.55f, 0});
    auto* sensor = feet->AddComponent<BoxCollider2D>();
    sensor->SetSize({0.8f, 0.2f});
    sensor->SetIsTrigger(true);
    // The recorder sits on the child that holds the trigger, not on the knight with the body, so
    // the callback has to reach the collider's own object.
    auto* recorder = feet->AddComponent<Recorder2D>();
    runtime.RunFor(1.5);
    EXPECT_EQ(recorder->Count("trigger enter Wall"), 1);
    // After 0.3 s at a starting 8 m/s the knight is about 1.96 m up and still rising, so the
    // sensor leaves the floor once and cannot touch it again yet.
    knight->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
    runtime.RunFor(0.3);
    EXPECT_EQ(recorder->Count("trigger exit Wall"), 1);
}

TEST_F(Physics2DTest, ScalingAColliderObjectReshapesIt) {
    Floor();
    GameObject* crate = Crate("Crate", {0, 2, 0});
    runtime.RunFor(1.5);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    // The crate grows about its centre, from 1 to 3 units high, so its base is suddenly 1 unit
    // inside the floor. It has to be pushed out and settle at half the new height.
    crate->transform()->SetLocalScale({1, 3, 1});
    runtime.RunFor(1.5);
    EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.03f);
}

TEST_F(Physics2DTest, KinematicBodyIgnoresGravityUntilMadeDynamic) {
    GameObject* crate = Crate("Crate", {0, 5, 0});
    auto* body = crate->GetComponent<Rigidbody2D>();
    body->SetIsKinematic(true);
    runtime.RunFor(1.0);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.0f);
    body->SetIsKinematic(false);
    runtime.RunFor(0.5);
    // Half a second of free fall from 5 covers about 1.2 m, so the crate should be near 3.8.
    EXPECT_LT(crate->transform()->position().y, 4.0f);
}

TEST_F(Physics2DTest, KinematicBodyMovedByGameCodeLandsWhereItWasSentAndPushes) {
    Floor();
    GameObject* pusher = Crate("Pusher", {-3, 0.5f, 0});
    auto* body = pusher->GetComponent<Rigidbody2D>();
    body->SetIsKinematic(true);
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    runtime.RunFor(0.5);
    for (int frame = 0; frame < 90; ++frame) {
        // Each target builds on the position reached so far. The total of 90 * 0.05 = 4.5, from -3
        // to 1.5, comes out only if every move is carried out before the next call.
        body->MovePosition(body->position() + Vector2{0.05f, 0.0f});
        runtime.Frame();
    }
    // Extra time with no further moves: a velocity left over from the last one would carry the
    // body past 1.5 here.
    runtime.RunFor(0.1);
    EXPECT_NEAR(pusher->transform()->position().x, 1.5f, 1e-3f)
        << "moved once, not once more by its velocity";
    EXPECT_GT(crate->transform()->position().x, 1.9f);
}

TEST_F(Physics2DTest, MassAndCentreOfMassAreTheGivenOnes) {
    GameObject* crate = Crate("Crate", {0, 0, 0});
    auto* body = crate->GetComponent<Rigidbody2D>();
    body->SetMass(3.0f);
    body->SetCenterOfMass({0.25f, 0.0f});
    runtime.Frame();
    // The frame before this ran with gravity on and left a downward speed, so the check below
    // looks at x alone. The impulse must show there without another step.
    Physics2D::SetGravity({0, 0});
    body->AddForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f) << "3 N·s on 3 kg";
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.25f, 1e-5f);
}

TEST_F(Physics2DTest, RaycastHonoursMaskAndTriggers) {
    Floor()->SetLayer(9);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0, 2, 0});
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    // The zone's top is at 2.5, above the floor, so it is hit first as long as queries count
    // triggers.
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Zone");
    Physics2D::SetQueriesHitTriggers(false);
    hit = Physics2D::Raycast({0, 5}, {0, -1});
    // Put back before the assertions, since a failing ASSERT_TRUE leaves the test at once and
    // would skip it.
    Physics2D::SetQueriesHitTriggers(true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Floor");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // The mask leaves out layer 9, which is the floor's, and layer 0, where the zone still is.
    // Triggers count again by now, so only the mask can keep the ray from hitting the zone.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 100.0f, ~(1 << 9) & ~1));
}

TEST_F(Physics2DTest, ConcaveOutlinesBecomeConvexPiecesOfTheSameArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float area;
    };
    // The ten-gon's outline is filled in below, and its area is 10 / 2 * sin(36°) = 2.9389. The
    // line encloses nothing, so whatever pieces come back must add up to zero.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f},
        {"ten-gon", {}, 0.0f},
        {"line", {{0, 0}, {1, 0}, {2, 0}}, 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<Vector2> outline = c.outline;
        float expected = c.area;
        if (std::string(c.name) == "ten-gon") {
            for (int i = 0; i < 10; ++i)
                outline.push_back({std::cos(i * 0.6283f), std::sin(i * 0.6283f)});
            expected = 2.9389f;
        }
        float area = 0.0f;
        for (const auto& piece : PolygonCollider2D::Decompose(outline)) {
            // The ten-gon is convex already but has more than 8 corners, so this limit forces a
            // split that convexity alone would not.
            EXPECT_LE(piece.size(), 8u) << c.name;
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const Vector2& a = piece[i];
                const Vector2& b = piece[(i + 1) % piece.size()];
                // The shoelace sum is signed: positive for counter-clockwise corners, negative for
                // clockwise ones. The clockwise square therefore passes only if its pieces are
                // returned counter-clockwise.
                area += 0.5f * (a.x * b.y - b.x * a.y);
            }
        }
        EXPECT_NEAR(area, expected, 1e-3f) << c.name;
    }
}

TEST_F(Physics2DTest, NonFiniteInputIsRefusedWithALogLine) {
    LogCapture log;
    GameObject* crate = Crate("Crate", {0, 0, 0});
    auto* body = crate->GetComponent<Rigidbody2D>();
    runtime.Frame();
    body->SetVelocity({NAN, 0});
    body->AddForce({INFINITY, 0});
    body->AddTorque(NAN);
    runtime.RunFor(0.2);
    // One line for each of the three calls, and none added by the 0.2 s that follow: the bad
    // values are refused at the call and do not resurface in a step.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(std::isfinite(crate->transform()->position().x));
    EXPECT_TRUE(std::isfinite(body->velocity().x));
}
