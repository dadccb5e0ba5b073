/*
 * Checks the moving decoration of the garage: the pulse that BuyWarning gives a button, and the
 * tyre showcase with its turning tyres. Time is advanced through the runtime, and the tests then
 * read scales, rotations and visibility from the scene objects.
 */
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/math/Quaternion.h"
#include "garage/BuyWarning.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class GarageDecorTest : public GarageFixture {};

TEST_F(GarageDecorTest, ABuyButtonSwellsThreeSecondsInThenEveryThreeAndComesBackToItsSize) {
    OpenGarage();
    engine::GameObject* button = engine::GameObject::Create("Buy");
    // A starting size other than 1 shows that the pulse returns to the button's own size and not
    // to a fixed one.
    button->transform()->SetLocalScale(Vector3::one() * 2.0f);
    auto* warning = button->AddComponent<BuyWarning>();
    // The clip lasts 0.6 s at its own pace, 0.4 s at 1.5 times it.
    const struct {
        double at;  // s after the start
        bool swelling;
    } cases[] = {{2.9, false}, {3.1, true}, {3.35, true}, {3.5, false},
                 {5.9, false}, {6.1, true}, {6.5, false}, {9.2, true}};
    double now = 0.0;
    for (const auto& c : cases) {
        // The times in the table are absolute, so only the difference from the previous case is
        // run.
        runtime.RunFor(c.at - now);
        now = c.at;
        EXPECT_EQ(warning->playing(), c.swelling) << c.at;
        const float scale = button->transform()->localScale().x;
        if (c.swelling) {
            EXPECT_GT(scale, 2.0f) << c.at;
        } else {
            EXPECT_FLOAT_EQ(scale, 2.0f) << c.at;
        }
    }
    // The last case stops at 9.2 s, inside the third swell, so hiding the button has to restore
    // its size by itself.
    button->SetActive(false);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 2.0f) << "hidden mid-swell";
}

// Anywhere else it stands where the camera looks past the car at it, tyres on the car's roof.
TEST_F(GarageDecorTest, TheTyreShowcaseStandsOnlyInTheTyreView) {
    OpenGarage();
    // The tyre view is entered from two different views and left for two others, so a showcase
    // left standing by either change would be caught.
    for (int view : {0, 1, 2, 1, 4, 3, 0}) {
        Garage().SelectCustumView(view);
        runtime.Frame();
        EXPECT_EQ(Shown("TireStand"), view == 1) << view;
    }
}

TEST_F(GarageDecorTest, TheShowcaseTyreTurnsOnItsAxleAtSixtyDegreesASecondAndTheOthersKeepInStep) {
    OpenGarage();
    Garage().SelectCustumView(1);
    runtime.Frame();
    engine::Transform* driver = Object("ShowcaseTire0")->transform();
    const Quaternion start = driver->rotation();
    const Vector3 axle = driver->right();
    runtime.RunFor(1.0);
    EXPECT_NEAR(Quaternion::Angle(start, driver->rotation()), 60.0f, 1.5f);
    // Turning about the axle leaves its direction alone, so the dot product stays near 1; a 60
    // degree tilt of the axle would give 0.5.
    EXPECT_GT(Vector3::Dot(axle, driver->right()), 0.999f) << "it turns about its axle";
    for (const char* other : {"ShowcaseTire1", "ShowcaseTire2"}) {
        EXPECT_LT(Quaternion::Angle(driver->rotation(), Object(other)->transform()->rotation()),
                  0.1f)
            << other;
    }
}

}  // namespace
