/*
 * Plays the city's dialogs with gamepad and keyboard input and follows the focus, its highlight
 * and the game step after the presses. While a dialog covers the drive, the direction keys and A
 * belong to it; during the drive they belong to the car, and calls and the banner answer to other
 * buttons. One press must have one effect, so the tests look at the state between presses and
 * count trace lines at the end. Input state is static and carries over from frame to frame, so
 * held keys and the stick are let go explicitly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/KeyFocus.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "hud/ControlsPage.h"
#include "missions/ManageMission.h"
#include "missions/DialogKeys.h"
#include "missions/ManageDialog.h"
#include "tests/support/GameSession.h"
#include "vehicle/ControllerManager.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::GameObject;
using engine::Input;
using engine::KeyCode;

namespace {

// No widget gives an empty name, so the tests can compare with "" to say that nothing has the
// focus.
std::string NameOf(const engine::Selectable* widget) {
    return widget ? widget->gameObject()->name() : std::string();
}

// Focus and highlight are separate: a widget can have the focus while its graphic keeps its own
// colour, and then this is false.
bool Lit(const engine::Selectable* widget) {
    return widget && widget->targetGraphic() &&
           widget->targetGraphic()->color() == KeyFocus::color;
}

}  // namespace

// The city played with a gamepad or a keyboard alone: every press goes through the game's input
// path, one frame down and one frame up, as the devices send them.
class PadPlayTest : public ::testing::Test, protected GameSession {
protected:
    // The pad is connected before the boot, and the channel is the one whose captions are English,
    // which the text checks below need.
    PadPlayTest() : GameSession(5) {
        channel::ChannelSdk::Configure("overseas");
        Input::InjectGamepadConnected(true);
    }

    void Boot() {
        GameSession::Boot(2.0);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
    }
    // Several taps of one button, returning where the focus went after each.
    std::vector<std::string> Walk(GamepadButton button, int taps) {
        // The starting widget is not in the list: two taps down from PauseResume give PauseRetry
        // and PauseRespawn.
        std::vector<std::string> names;
        for (int i = 0; i < taps; ++i) {
            Tap(button);
            names.push_back(Focused());
        }
        return names;
    }
    // The Controls page opens on top of the pause dialog, so it is asked first and its answer
    // stands even when it has no focus. Once it is closed the dialog answers again.
    static std::string Focused() {
        if (ControlsPage* page = GameObject::FindObjectOfType<ControlsPage>())
            return NameOf(page->focused());
        DialogKeys* keys = GameObject::FindObjectOfType<DialogKeys>();
        return keys ? NameOf(keys->focused()) : std::string();
    }
    // Must look in the same order as Focused, or a test could read the name of one widget and the
    // highlight of another.
    static engine::Selectable* FocusedWidget() {
        if (ControlsPage* page = GameObject::FindObjectOfType<ControlsPage>())
            return page->focused();
        DialogKeys* keys = GameObject::FindObjectOfType<DialogKeys>();
        return keys ? keys->focused() : nullptr;
    }
};

TEST_F(PadPlayTest, ThePauseDialogAndItsControlsPageWorkWithTheGamepadAlone) {
    Boot();
    Tap(GamepadButton::Start);
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(Focused(), "PauseResume");
    EXPECT_TRUE(Lit(FocusedWidget())) << "the pad opened the dialog, so its highlight shows";

    EXPECT_EQ(Walk(GamepadButton::DPadDown, 5),
              (std::vector<std::string>{"PauseRetry", "PauseRespawn", "PauseGarage", "PauseHome",
                                        "PauseControls"}));
    // Up from the last button does not retrace the column but crosses into the options; Left from
    // CtrlGyro then leads back to PauseResume.
    EXPECT_EQ(Walk(GamepadButton::DPadUp, 3),
              (std::vector<std::string>{"SliderQuality", "OptLefthand", "CtrlGyro"}));
    EXPECT_EQ(Walk(GamepadButton::DPadLeft, 1), (std::vector<std::string>{"PauseResume"}));
    EXPECT_EQ(Walk(GamepadButton::DPadRight, 3),
              (std::vector<std::string>{"CtrlGyro", "CtrlButtons", "CtrlWheel"}));
    Tap(GamepadButton::A);
    EXPECT_EQ(Config::PadMode, 2) << "A presses the wheel mode";
    EXPECT_EQ(Walk(GamepadButton::DPadLeft, 2),
              (std::vector<std::string>{"CtrlButtons", "CtrlGyro"}));
    EXPECT_EQ(Walk(GamepadButton::DPadDown, 1), (std::vector<std::string>{"OptLefthand"}));
    const bool leftHand = Config::leftHand;
    Tap(GamepadButton::A);
    EXPECT_NE(Config::leftHand, leftHand) << "A flips a toggle";
    EXPECT_EQ(Walk(GamepadButton::DPadDown, 1), (std::vector<std::string>{"SliderQuality"}));
    // The starting quality is fixed here, so that one step to the left must give exactly -1.
    ASSERT_EQ(Config::Quality, 0);
    Tap(GamepadButton::DPadLeft);
    EXPECT_EQ(Focused(), "SliderQuality") << "left and right belong to the slider";
    EXPECT_EQ(Config::Quality, -1) << "a press is a step of the quality";
    EXPECT_EQ(TextOf("QualityText"), "Quality : Low");

    // A held stick moves once, however long it is held.
    Input::InjectGamepadAxis(GamepadAxis::LeftY, -1.0f);
    // The stick is held down for many frames, yet the focus goes one step from SliderQuality to
    // PauseControls, the reverse of the Up tap earlier.
    runtime.RunFor(0.3);
    // Centred again before the next taps, so that the stick cannot act on the page that opens.
    Input::InjectGamepadAxis(GamepadAxis::LeftY, 0.0f);
    runtime.Frame();
    ASSERT_EQ(Focused(), "PauseControls");
    EXPECT_EQ(Config::Step, Config::stepPause) << "the stick does not drive out of the pause";

    Tap(GamepadButton::A);
    ASSERT_TRUE(Shown("ControlsUI"));
    EXPECT_EQ(Focused(), "BindGas0") << "the A that opened the page pressed nothing on it";
    // An empty message shows that no slot is waiting; a press on BindGas0 would have put the
    // prompt there.
    EXPECT_EQ(TextOf("ControlsMessage"), "");
    EXPECT_EQ(TextOf("BindAccept0"), "Enter");
    EXPECT_EQ(Walk(GamepadButton::DPadRight, 2),
              (std::vector<std::string>{"BindGas1", "BindGas2"}));
    // Down keeps the column, so from the pad slot of one action it reaches the pad slot of the
    // next.
    EXPECT_EQ(Walk(GamepadButton::DPadDown, 1), (std::vector<std::string>{"BindBrake2"}));

    Tap(GamepadButton::A);
    EXPECT_EQ(TextOf("BindBrake2"), "?");
    EXPECT_FALSE(Lit(FocusedWidget())) << "the waiting slot shows its own colour";
    // While a slot waits, the d-pad is an answer and not a move. D-pad Up is Accelerate's pad
    // button, so it is refused and the slot goes on waiting.
    Tap(GamepadButton::DPadUp);
    EXPECT_EQ(TextOf("ControlsMessage"), "Already used by \"Accelerate\"");
    EXPECT_EQ(Focused(), "BindBrake2") << "a refused button moves nothing either";
    // The stick button is free, so it is stored, which ends the wait and brings the highlight
    // back.
    Tap(GamepadButton::RightStick);
    EXPECT_EQ(TextOf("BindBrake2"), "RS");
    EXPECT_EQ(TextOf("ControlsMessage"), "Saved");
    EXPECT_TRUE(Lit(FocusedWidget()));

    // Just the last stop is compared, so the names of the rows passed on the way are not part of
    // this check.
    EXPECT_EQ(Walk(GamepadButton::DPadDown, 11).back(), "ControlsBack");
    Tap(GamepadButton::DPadLeft);
    ASSERT_EQ(Focused(), "ControlsDefaults");
    Tap(GamepadButton::A);
    EXPECT_EQ(TextOf("ControlsMessage"), "Default controls restored");
    EXPECT_EQ(TextOf("BindBrake2"), "D-pad Down");

    Tap(GamepadButton::B);
    EXPECT_FALSE(Shown("ControlsUI"));
    EXPECT_EQ(Config::Step, Config::stepPause) << "the B that closed the page does not resume";
    // The focus returns to the button that opened the page instead of starting over at the first
    // choice.
    EXPECT_EQ(Focused(), "PauseControls");
    Tap(GamepadButton::B);
    EXPECT_NE(Config::Step, Config::stepPause);
    EXPECT_FALSE(Shown("PauseUI"));
    // Opening and closing the Controls page happens within one pause and must not add lines of its
    // own.
    EXPECT_EQ(TraceLines("pause").size(), 1u);
    EXPECT_EQ(TraceLines("resume").size(), 1u);
}

// The keys that drive move a dialog's highlight while it hides the drive controls, and drive
// again once it is gone.
TEST_F(PadPlayTest, TheDriveKeysDriveNothingBehindADialog) {
    Boot();
    Tap(KeyCode::Escape);
    ASSERT_EQ(Config::Step, Config::stepPause);
    // Both keys go down behind the dialog and stay down through the resume, so the same press is
    // checked on both sides of it.
    Input::InjectKeyDown(KeyCode::UpArrow);
    Input::InjectKeyDown(KeyCode::Space);
    runtime.RunFor(0.2);
    ControllerManager* manager = ControllerManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->gasButtonPressed);
    EXPECT_EQ(manager->handbrakeHeld(), false);
    Tap(KeyCode::Escape);
    ASSERT_NE(Config::Step, Config::stepPause);
    runtime.Frame();
    // No new key press happens in between: the controls read what is held, so the gas comes on
    // without the key being struck again.
    EXPECT_TRUE(manager->gasButtonPressed) << "the key still held drives once the dialog is gone";
    EXPECT_EQ(manager->handbrakeHeld(), true);
    Input::InjectKeyUp(KeyCode::UpArrow);
    Input::InjectKeyUp(KeyCode::Space);
    runtime.Frame();
}

// Escape is the pause key and also the dialogs' way back: one press must do one of the two.
TEST_F(PadPlayTest, TheKeyboardPausesMovesPressesAndResumesOnceAPress) {
    Boot();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(Lit(FocusedWidget())) << "no highlight for a pointer's pause";
    // The first Down already moves, from PauseResume to PauseRetry, and turns the highlight on as
    // well; it is not used up on showing where the focus is.
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "PauseRetry");
    EXPECT_TRUE(Lit(FocusedWidget()));
    // If this Escape both resumed and paused again, the step would still be the pause and the
    // check would fail.
    Tap(KeyCode::Escape);
    EXPECT_NE(Config::Step, Config::stepPause);
    Tap(KeyCode::Escape);
    ASSERT_EQ(Config::Step, Config::stepPause);
    // The earlier move to PauseRetry is forgotten when the dialog closes, so Return here presses
    // resume.
    EXPECT_EQ(Focused(), "PauseResume") << "a dialog opens on its first choice";
    Tap(KeyCode::Return);
    EXPECT_NE(Config::Step, Config::stepPause);
    // Two pauses, by the drawn button and by Escape, and two resumes, by Escape and by Return.
    EXPECT_EQ(TraceLines("pause").size(), 2u);
    EXPECT_EQ(TraceLines("resume").size(), 2u);
}

// The banner comes while the player drives: the d-pad and A keep driving, and B, which drives
// nothing, closes it.
TEST_F(PadPlayTest, AnAchievementsBannerClosesWithBAndLeavesTheDriveKeysAlone) {
    Boot();
    ManageDialog::Find()->ShowAchievmentNow();
    runtime.Frame();
    EXPECT_EQ(Focused(), "") << "no highlight over the drive";
    // Start comes twice, to pause and to resume, so that the B below meets the banner alone and no
    // pause dialog.
    for (GamepadButton drive : {GamepadButton::DPadRight, GamepadButton::A, GamepadButton::Start,
                                GamepadButton::Start}) {
        Tap(drive);
        EXPECT_TRUE(Shown("Achievement"));
    }
    Tap(GamepadButton::B);
    EXPECT_FALSE(Shown("Achievement"));
    // B closed the banner and did nothing more: the game is still in the city.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
}

// A call comes while the player drives, so its answers have shoulder buttons of their own; the
// briefing and the results then take the d-pad and A, which drive no more.
TEST_F(PadPlayTest, ACallIsAnsweredWithTheShouldersAndItsDialogsWithTheDPad) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Shown("btAccept"); }, 15.0));
    Tap(GamepadButton::LeftShoulder);
    EXPECT_EQ(TraceLines("refuse").size(), 1u);
    EXPECT_FALSE(Shown("btAccept"));
    // Pressed again with no call up, so the count of refusals has to stay at one.
    Tap(GamepadButton::LeftShoulder);
    EXPECT_EQ(TraceLines("refuse").size(), 1u) << "no call, nothing to refuse";

    // A refusal does not end the calls; another has to come within the same limit of 15 seconds.
    ASSERT_TRUE(RunUntil([] { return Shown("btAccept"); }, 15.0));
    Tap(GamepadButton::RightShoulder);
    EXPECT_EQ(TraceLines("accept").size(), 1u);
    ASSERT_TRUE(RunUntil([] { return Shown("BtGo"); }, 2.0));
    // The focus is read a frame after the button appears, which gives the dialog's key handling
    // time to take it.
    runtime.Frame();
    EXPECT_EQ(Focused(), "BtGo");
    Tap(GamepadButton::A);
    ASSERT_EQ(Config::Step, Config::stepInGame);

    ASSERT_NE(Config::myMissionManager.get(), nullptr);
    // Ends the mission directly instead of waiting for the clock, as the way the result is
    // answered is what counts here.
    Config::myMissionManager->LostMission();
    ASSERT_TRUE(RunUntil([] { return Shown("LostUI"); }, 3.0));
    runtime.Frame();
    EXPECT_EQ(Focused(), "LostRetry");
    Tap(GamepadButton::B);
    EXPECT_TRUE(Shown("LostUI")) << "every way out of a result goes somewhere: B is none";
    EXPECT_EQ(Walk(GamepadButton::DPadRight, 2),
              (std::vector<std::string>{"LostAbort", "LostHome"}));
    EXPECT_TRUE(Lit(FocusedWidget()));
    // The walk ended on LostHome, so one step back puts the focus on LostAbort before A presses
    // it.
    Tap(GamepadButton::DPadLeft);
    Tap(GamepadButton::A);
    EXPECT_FALSE(Shown("LostUI"));
    EXPECT_EQ(Config::MissionStep, Config::mstepNone) << "aborted";
    EXPECT_EQ(Focused(), "") << "no dialog, no focus";
}
