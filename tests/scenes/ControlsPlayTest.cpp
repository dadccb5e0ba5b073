/*
 * Rebinds controls on the Controls page, reached from the pause dialog and from the menu, and then
 * checks that the new keys act in the game. Taps suit the dialogs, while driving needs keys held
 * down over several frames. The last test leaves the city with the garage key and through a direct
 * call with an unknown scene. The captions are compared in English, so the channel is set before
 * the boot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/ControlBindings.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "hud/UIActive.h"
#include "scenes/GarageSceneContent.h"
#include "tests/support/GameSession.h"
#include "vehicle/ControllerManager.h"

using engine::Input;
using engine::KeyCode;
using Action = ControlBindings::Action;

namespace {

std::string Scene() {
    return engine::SceneManager::GetActiveScene().name();
}

}  // namespace

// The Controls page as the player reaches it, in English, with keys typed into the game.
class ControlsPlayTest : public ::testing::Test, protected GameSession {
protected:
    ControlsPlayTest() : GameSession(5) { channel::ChannelSdk::Configure("overseas"); }

    // A missing manager reads as no gas. The test sees true before it expects false, so the false
    // there comes from the key.
    bool Gas() const {
        ControllerManager* manager = ControllerManager::Instance();
        return manager && manager->gasButtonPressed;
    }
};

TEST_F(ControlsPlayTest, AKeyBoundOnThePausePageDrivesTheCarAndATakenKeyIsRefused) {
    Boot(2.0);
    ASSERT_EQ(Scene(), "FreeFlight");
    Tap(KeyCode::Escape);
    ASSERT_EQ(Config::Step, Config::stepPause) << "Escape pauses";
    ASSERT_TRUE(Press("PauseControls"));
    runtime.Frame();
    ASSERT_TRUE(Shown("ControlsUI"));
    // Slots 0 and 1 of an action hold keyboard keys and slot 2 holds the gamepad button.
    EXPECT_EQ(TextOf("BindGas0"), "Up");
    EXPECT_EQ(TextOf("BindGas2"), "D-pad Up");

    ASSERT_TRUE(Press("BindGas0"));
    EXPECT_EQ(TextOf("ControlsMessage"), "Press a key or a gamepad button (Esc cancels)");
    Tap(KeyCode::K);
    EXPECT_EQ(TextOf("BindGas0"), "K");
    EXPECT_EQ(TextOf("ControlsMessage"), "Saved");

    ASSERT_TRUE(Press("BindBrake1"));
    // Rebinding slot 0 to K left W in Accelerate's other keyboard slot, so W is still taken when
    // Brake asks for it.
    Tap(KeyCode::W);
    EXPECT_EQ(TextOf("ControlsMessage"), "Already used by \"Accelerate\"");
    EXPECT_EQ(TextOf("BindBrake1"), "?") << "still waiting for another key";
    // Three Escapes undo three layers in turn: the waiting slot, the page, then the pause. If one
    // press reached two layers, the checks between them would fail.
    Tap(KeyCode::Escape);
    EXPECT_EQ(TextOf("BindBrake1"), "S");
    EXPECT_TRUE(Shown("ControlsUI")) << "the first Escape only stops waiting";
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("ControlsUI"));
    EXPECT_EQ(Config::Step, Config::stepPause) << "the Escape that closed the page does not resume";

    Tap(KeyCode::Escape);
    ASSERT_NE(Config::Step, Config::stepPause);
    // Held down rather than tapped, because the gas follows the key's state and must still be on
    // when it is read.
    Input::InjectKeyDown(KeyCode::K);
    runtime.RunFor(0.2);
    EXPECT_TRUE(Gas());
    Input::InjectKeyUp(KeyCode::K);
    // K is released first; otherwise it would keep the gas on and hide whether the old key still
    // works.
    Input::InjectKeyDown(KeyCode::UpArrow);
    runtime.RunFor(0.2);
    EXPECT_FALSE(Gas()) << "the key given up drives no more";
    Input::InjectKeyUp(KeyCode::UpArrow);
    runtime.Frame();
}

TEST_F(ControlsPlayTest, TheMenusOptionsReachThePageAndDefaultsUndoARebinding) {
    // Bound before the game starts, so the page must show a binding it did not make itself. An
    // empty result means that no other action holds Tab.
    ASSERT_EQ(ControlBindings::BindKey(Action::Map, 0, KeyCode::Tab), std::nullopt);
    BootToMenu(3.0);
    ASSERT_EQ(Scene(), "Menu");
    ASSERT_TRUE(Press("btOption"));
    runtime.Frame();
    ASSERT_TRUE(Press("btControls"));
    runtime.Frame();
    ASSERT_TRUE(Shown("ControlsUI"));
    EXPECT_EQ(TextOf("BindMap0"), "Tab");
    ASSERT_TRUE(Press("BindHandbrake0"));
    // The wait began on keyboard slot 0, but the kind of input decides where it is stored: slot 2
    // takes the button and slot 0 gets Space back.
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButtonDown(engine::GamepadButton::LeftStick);
    runtime.Frame();
    EXPECT_EQ(TextOf("BindHandbrake2"), "LS") << "a button goes to the pad slot";
    EXPECT_EQ(TextOf("BindHandbrake0"), "Space");
    ASSERT_TRUE(Press("ControlsDefaults"));
    EXPECT_EQ(TextOf("BindMap0"), "M");
    EXPECT_EQ(TextOf("BindHandbrake2"), "A");
    EXPECT_EQ(TextOf("ControlsMessage"), "Default controls restored");
    // Restoring the defaults removes the stored entry instead of writing the default key into it.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("bind.map"));
    ASSERT_TRUE(Press("ControlsBack"));
    runtime.Frame();
    EXPECT_FALSE(Shown("ControlsUI"));
    EXPECT_TRUE(Shown("uiOption"));
}

// The garage key leaves as the garage button does, through the one check every way out of the
// city goes through: a scene the game lacks is refused with one line and the city stays.
TEST_F(ControlsPlayTest, TheGarageKeyLeavesLikeTheButtonAndAMissingSceneIsRefused) {
    // Leaving is refused for a scene that is not registered, so without this the garage key would
    // fail as the unknown name does.
    RegisterGarageSceneContent();
    Boot(2.0);
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    // Cleared so that the exact comparison below covers just the line from the refusal.
    problems.clear();
    EXPECT_FALSE(UIActive::LeaveCity("Nowhere"));
    runtime.Frame();
    EXPECT_EQ(Scene(), "FreeFlight");
    EXPECT_EQ(problems, std::vector<std::string>{"UIActive: no scene \"Nowhere\" to go to"});

    // Set in memory alone; the stored value can match after the scene change if leaving writes it.
    Config::DistanceKM = 4.5f;
    Tap(KeyCode::G);
    EXPECT_EQ(Scene(), "Garage");
    EXPECT_FLOAT_EQ(PrefKeys::distancekm.Get(), 4.5f) << "saved before leaving";
}
