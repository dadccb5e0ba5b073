/*
 * Checks two helpers that correct an object's rotation: one sets an overturned car back on its
 * wheels after a delay, the other holds a fixed world rotation whatever its parent does. Both are
 * put on bare objects without a physics body, so a change in pose comes from the helper under
 * test.
 */
#include <cmath>

#include "VehicleFixture.h"
#include "vehicle/KeepUpright.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class FlipHelperTest : public VehicleTest {};

// The helper alone on an object the test turns over, so nothing but the helper moves it.
TEST_F(FlipHelperTest, RightsTheCarInStepOneAfterItsTimeAndNotBefore) {
    struct Case {
        int step;
        Vector3 euler;  // the pose it is turned to
        bool rights;
    };
    // The up vector's y decides: a roll of 95 degrees gives about -0.09 and counts as flipped, 70
    // gives about 0.34 and does not.
    const Case cases[] = {
        {Config::stepInGame, {0, 30, 180}, true},  // on its roof
        {Config::stepInGame, {0, 30, 95}, true},   // on its side, up just below level
        {Config::stepInGame, {0, 30, 70}, false},  // leaning, still upright
        {Config::stepInGameButNotReady, {0, 30, 180}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Step " << c.step << " roll " << c.euler.z);
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->transform()->SetPosition({0, 1, 0});
        FlipHelper* flip = car->AddComponent<FlipHelper>();
        Config::Step = c.step;
        // Upright frames first, so that m_LastTimeUp holds a fresh time when the car is turned
        // over.
        runtime.RunFrames(3);
        car->transform()->SetRotation(Quaternion::Euler(c.euler));
        // The last frame that saw it upright.
        const float upright = flip->m_LastTimeUp;
        bool righted = false;
        while (!righted && engine::Time::time() - upright < 3.0f) {
            runtime.Frame();
            // Righting lifts the car by 2, from y = 1 to 3, so 2 lies halfway between the two
            // states.
            righted = car->transform()->position().y > 2.0f;
            if (righted) {
                EXPECT_GT(engine::Time::time() - upright, flip->MaxFlippedTime);
            }
            // Fails on the first frame past the allowed time instead of waiting out the 3 seconds;
            // the extra 0.001 absorbs rounding.
            if (!righted && engine::Time::time() - upright > flip->MaxFlippedTime + 0.001f &&
                c.rights) {
                ADD_FAILURE() << "still down " << engine::Time::time() - upright << " s after";
                break;
            }
        }
        EXPECT_EQ(righted, c.rights);
        if (righted) {
            EXPECT_NEAR(car->transform()->position().y, 3.0f, 1e-4f);
            const Vector3 euler = car->transform()->eulerAngles();
            // The heading survives while the roll is removed.
            EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
            EXPECT_NEAR(car->transform()->up().y, 1.0f, 1e-5f);
        }
        engine::Object::DestroyImmediate(car);
    }
}

TEST_F(FlipHelperTest, KeepUprightHoldsItsWorldRotationUnderAMovingParent) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    engine::GameObject* marker = engine::GameObject::Create("Marker", car->transform());
    marker->AddComponent<KeepUpright>();
    car->transform()->SetRotation(Quaternion::Euler(20, 75, -40));
    runtime.Frame();
    // Compared by the angle between the rotations, since different Euler triples can describe the
    // same one.
    EXPECT_LT(Quaternion::Angle(marker->transform()->rotation(), Quaternion::Euler(0, 180, 90)),
              0.01f);
}

}  // namespace
