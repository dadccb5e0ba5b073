/*
 * Checks that the garage can be worked with a keyboard or a gamepad alone. Key taps move a focus
 * from widget to widget and activate the focused one, and the tests read that focus from the
 * GarageKeys component in the scene. With the gamepad, B undoes one layer at a time: the view,
 * then the offer on top, then the garage itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "garage/GarageKeys.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

namespace {

class GarageKeysTest : public GarageFixture {
protected:
    static engine::Selectable* FocusedWidget() {
        // Looked up afresh on each call, since the component belongs to the loaded scene; without
        // one the focus reads as null and its name as empty.
        GarageKeys* keys = engine::GameObject::FindObjectOfType<GarageKeys>();
        return keys ? keys->focused() : nullptr;
    }
    static std::string Focused() {
        engine::Selectable* widget = FocusedWidget();
        return widget ? widget->gameObject()->name() : std::string();
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(GarageKeysTest, TheArrowsReachTheCarouselAndEnterTurnsIt) {
    OpenGarage();
    ASSERT_EQ(Focused(), "btPLAY");
    ASSERT_EQ(Garage().ShownCar()->ID, "car1");
    Tap(KeyCode::UpArrow);
    ASSERT_EQ(Focused(), "btNext");
    EXPECT_EQ(FocusedWidget()->targetGraphic()->color(), KeyFocus::color);
    Tap(KeyCode::Return);
    // Long enough for the swap of about 0.15 s to finish.
    runtime.RunFor(0.2);
    EXPECT_EQ(Garage().ShownCar()->ID, "car2");
}

// B goes back as the back button does, and an offer that its way back opens closes first.
TEST_F(GarageKeysTest, TheGamepadsBLeavesAViewThenAnOfferThenTheGarage) {
    Input::InjectGamepadConnected(true);
    // The offer has to exist before the garage opens, because leaving the tyre view is what shows
    // it.
    engine::Resources::Instantiate("FreeGetReward");  // as the menu or the city left it
    OpenGarage();
    ASSERT_TRUE(Press("CustumTireBT"));
    runtime.RunFor(0.2);
    ASSERT_EQ(Garage().StepView, 1);
    Tap(GamepadButton::B);
    EXPECT_EQ(Garage().StepView, 0);
    ASSERT_TRUE(RunUntil([] { return Shown("btCoinClose"); }, 2.0));
    // The focus moves to the panel in a frame after it appears.
    runtime.Frame();
    EXPECT_EQ(Focused(), "btCoinClose") << "the panel on top takes the focus";
    Tap(GamepadButton::B);
    EXPECT_FALSE(Shown("btCoinClose"));
    EXPECT_EQ(Scene(), "Garage");
    Tap(GamepadButton::B);
    EXPECT_TRUE(RunUntil([] { return Scene() == "Menu"; }, 2.0));
}

}  // namespace
