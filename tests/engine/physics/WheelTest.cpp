/*
 * Tests wheels at three levels: the friction curve alone, WheelSolver as a plain function from
 * Input to Output, and WheelCollider components carrying a cart in a running world. The solver
 * cases start from the same resting input and change only what they are about. The cart test goes
 * on from standing on its springs to hanging in the air, so its second half relies on the wheels
 * set up in the first.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

using namespace engine;

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenFallsToTheAsymptote) {
    const WheelFrictionCurve curve{0.2f, 1.0f, 0.6f, 0.6f, 2.0f};
    struct Case {
        float slip, value;
    };
    // The curve peaks at 1.0 for slip 0.2, levels off at 0.6 from slip 0.6, and is scaled by 2.
    // Slip 0.4 is halfway down: 0.8 * 2 = 1.6. A negative slip gives the same positive value as
    // its opposite.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.1f, 1.0f}, Case{-0.2f, 2.0f}, Case{0.4f, 1.6f},
                          Case{3.0f, 1.2f}}) {
        EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
    }
    // The argument here is not the raw slip Evaluate takes: 1.0 still gives the full peak, though
    // a raw slip of 1.0 is past the asymptote. The result leaves out the scale of 2, hence 0.6 and
    // not 1.2.
    EXPECT_NEAR(curve.SlidingFraction(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(curve.SlidingFraction(10.0f), 0.6f, 1e-5f);
}

namespace {

WheelSolver::Input Resting() {
    WheelSolver::Input in;
    // With no suspension speed set, this compression gives the 3500 N load checked below, which
    // works out at 35000 N per metre from Input's default spring.
    in.compression = 0.1f;
    in.forwardMass = 375.0f;
    in.sideMass = 375.0f;
    in.radius = 0.34f;
    return in;
}

}  // namespace

TEST(WheelSolverTest, BrakedWheelHoldsTheCarOnASlopeExactly) {
    WheelSolver::Input in = Resting();
    // At a radius of 0.34 m the brake could supply about 4400 N, but holding the car takes only
    // 450 N forward and 150 N sideways. The solver must return what is needed, not what is
    // available.
    in.brakeTorque = 1500.0f;
    in.forwardGravity = -1.2f;  // downhill is backwards
    in.sideGravity = 0.4f;
    const WheelSolver::Output out = WheelSolver::Solve(in);
    EXPECT_NEAR(out.forwardForce, 375.0f * 1.2f, 1e-2f) << "the brake cancels the pull, no more";
    EXPECT_NEAR(out.sideForce, -375.0f * 0.4f, 1e-2f);
    EXPECT_FALSE(out.sliding);
    EXPECT_NEAR(out.load, 3500.0f, 1e-2f);
}

TEST(WheelSolverTest, TyreSlidesWhenAskedForMoreThanItsGrip) {
    struct Case {
        const char* name;
        float motor, brake, forwardSpeed, sideSpeed;
        bool locked, spinning, sliding;
    };
    // Torque over radius is compared with the 3500 N of grip: cruising asks for about 880 N,
    // wheelspin for about 14700 N. Braking at rest uses the same torque as the locked case, but
    // with no speed to remove the wheel counts as neither locked nor sliding.
    const Case cases[] = {
        {"cruising", 300.0f, 0.0f, 20.0f, 0.0f, false, false, false},
        {"wheelspin", 5000.0f, 0.0f, 5.0f, 0.0f, false, true, true},
        {"locked brake", 0.0f, 20000.0f, 20.0f, 0.0f, true, false, true},
        {"sideways slide", 0.0f, 0.0f, 10.0f, 6.0f, false, false, true},
        {"braking at rest", 0.0f, 20000.0f, 0.0f, 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        WheelSolver::Input in = Resting();
        in.motorTorque = c.motor;
        in.brakeTorque = c.brake;
        in.forwardSpeed = c.forwardSpeed;
        in.sideSpeed = c.sideSpeed;
        const WheelSolver::Output out = WheelSolver::Solve(in);
        EXPECT_EQ(out.locked, c.locked) << c.name;
        EXPECT_EQ(out.spinning, c.spinning) << c.name;
        EXPECT_EQ(out.sliding, c.sliding) << c.name;
        const float total = std::hypot(out.forwardForce, out.sideForce);
        EXPECT_LE(total, out.load * 1.0001f) << "never more than the load's grip, " << c.name;
    }
}

TEST_F(PhysicsTest, WheeledBodyRestsOnItsSpringsAndReportsWhatItStandsOn) {
    Ground();
    GameObject* zone = StaticBox("Puddle", {0, 0.2f, 0}, {20, 0.4f, 20});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* cart = Box("Cart", {0, 1, 0}, {1.6f, 0.4f, 3.0f}, 800.0f);
    // Raises the chassis box so that its underside is 0.3 m above the cart's origin and the
    // springs, not the box, carry the weight.
    cart->GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    std::vector<WheelCollider*> wheels;
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("Wheel", cart->transform());
        w->transform()->SetLocalPosition({i % 2 ? 0.7f : -0.7f, 0.3f, i < 2 ? 1.2f : -1.2f});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->SetRadius(0.3f);
        wheel->SetSuspensionDistance(0.3f);
        wheel->SetSuspensionSpring({20000.0f, 3000.0f});
        wheels.push_back(wheel);
    }
    Run(3.0f);
    // Each wheel carries 800 * 9.81 / 4 = 1962 N, which presses a 20000 N/m spring by 0.098 m.
    // Travel is that as a share of the 0.3 m suspension, about 0.33.
    const float compression = 800.0f * 9.81f / 4.0f / 20000.0f;
    for (WheelCollider* wheel : wheels) {
        ASSERT_TRUE(wheel->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Ground")
            << "triggers and the own body are not ground";
        EXPECT_NEAR(hit.force, 800.0f * 9.81f / 4.0f, 60.0f);
        EXPECT_NEAR(wheel->travel(), compression / 0.3f, 0.03f);
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, 0.3f, 0.01f) << "the wheel centre sits a radius above the road";
        EXPECT_NEAR(wheel->rpm(), 0.0f, 1.0f);
    }
    cart->transform()->SetPosition({0, 5, 0});
    // Only this wheel is driven, and it is lifted clear of the ground before the next step, so the
    // torque meets no road.
    wheels[0]->SetMotorTorque(50.0f);
    Run(0.1f);
    EXPECT_FALSE(wheels[0]->isGrounded());
    Vector3 hanging;
    Quaternion rotation;
    wheels[0]->GetWorldPose(hanging, rotation);
    EXPECT_NEAR(hanging.y, wheels[0]->transform()->position().y - 0.3f, 1e-4f)
        << "fully extended in the air";
    EXPECT_GT(wheels[0]->rpm(), 10.0f) << "an unloaded driven wheel spins up";
}
