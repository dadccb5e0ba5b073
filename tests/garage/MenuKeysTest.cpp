/*
 * Plays the menu through the keyboard and the gamepad alone: a MenuKeys component holds the
 * focused widget, arrows move the focus, Return or A presses it, and Escape or B goes back. The
 * tests tap keys and then read the focus, the visible panels and the stored values. Button presses
 * are used where a page only has to be opened, with a frame after them so the focus can settle on
 * the new page.
 */
#include <string>
#include <vector>

#include "core/Config.h"

#include "core/PrefKeys.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "garage/MenuKeys.h"
#include "services/FreeGetReward.h"
#include "tests/garage/MenuFixture.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

namespace {

class MenuKeysTest : public MenuTest {
protected:
    // Looked up anew on each call, because a scene change replaces the component; Focused gives an
    // empty name when there is no component or no focus.
    MenuKeys* Keys() { return engine::GameObject::FindObjectOfType<MenuKeys>(); }
    std::string Focused() {
        engine::Selectable* widget = Keys() ? Keys()->focused() : nullptr;
        return widget ? widget->gameObject()->name() : std::string();
    }
};

TEST_F(MenuKeysTest, EnterPlaysAndGoesOnceTheCityIsReady) {
    BootToMenu(3.0);
    ASSERT_TRUE(Shown("uiMenu"));
    EXPECT_EQ(Focused(), "btPlay");
    Tap(KeyCode::Return);
    ASSERT_TRUE(Shown("uiLoading"));
    // The second Return has to wait for the go button, since the city loads over several frames
    // and there is nothing to start before that.
    ASSERT_TRUE(RunUntil([] { return Shown("BtGo"); }, 5.0));
    Tap(KeyCode::Return);
    runtime.RunFor(0.5);
    EXPECT_EQ(Scene(), "FreeFlight");
}

TEST_F(MenuKeysTest, TheGamepadsBLeavesTheLoadingPanelAndAPlays) {
    BootToMenu(3.0);
    Input::InjectGamepadConnected(true);
    Tap(GamepadButton::A);
    ASSERT_TRUE(Shown("uiLoading"));
    Tap(GamepadButton::B);
    runtime.RunFor(0.5);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(Shown("uiMenu"));
    EXPECT_EQ(TraceLines("loadAbort").size(), 1u);
}

TEST_F(MenuKeysTest, EscapeGoesBackAPageAndFromTheTopAsksBeforeASavedQuit) {
    BootToMenu(3.0);
    ASSERT_TRUE(Press("btOption"));
    runtime.Frame();
    ASSERT_TRUE(Press("btControls"));
    runtime.Frame();
    // Controls was opened from the options page, so one Escape must close just the upper page. If
    // the same key press reached both, the options page would be gone as well.
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("ControlsUI"));
    EXPECT_TRUE(Shown("uiOption")) << "the Escape that closed the Controls page stops there";
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("uiMenu"));
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown("uiPubQuit"));
    EXPECT_EQ(Focused(), "btQuitNo") << "the safe answer comes first";
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("uiMenu"));
    EXPECT_FALSE(runtime.quitRequested());

    Tap(KeyCode::Escape);
    // The prompt opens with the focus on "No", so Return alone would not quit; the left arrow
    // moves to "Yes" first.
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "btQuitYes");
    // Changes a stored value just before quitting, so the last save line can show that the quit
    // itself wrote the coins out.
    PrefKeys::coins.Set(77);
    Tap(KeyCode::Return);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_TRUE(TraceLines("save").back().find("coins") != std::string::npos)
        << "saved before quitting";
}

TEST_F(MenuKeysTest, ArrowsMoveAHighlightThatTheMouseTakesAway) {
    BootToMenu(3.0);
    engine::Graphic* play = Keys()->focused()->targetGraphic();
    const engine::Color plain = play->color();
    Tap(KeyCode::DownArrow);
    const std::string below = Focused();
    // Either button may lie nearest below play, so both are accepted; what matters is that play
    // gets its own colour back and the new one takes the highlight.
    EXPECT_TRUE(below == "btOption" || below == "btAbout") << below;
    EXPECT_EQ(play->color(), plain);
    engine::Graphic* plate = Keys()->focused()->targetGraphic();
    EXPECT_EQ(plate->color(), KeyFocus::color);
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "btPlay");
    EXPECT_EQ(play->color(), KeyFocus::color);
    EXPECT_EQ(plate->color(), plain);

    // The touch lands in a corner and presses nothing, yet it must clear the highlight. The arrow
    // after it shows that the keys still work from there.
    Input::InjectTouchBegin(0, {5.0f, 5.0f});
    runtime.Frame();
    Input::InjectTouchEnd(0, {5.0f, 5.0f});
    runtime.Frame();
    EXPECT_EQ(play->color(), plain) << "no highlight for a finger";
    Tap(KeyCode::RightArrow);
    EXPECT_NE(Focused(), "btPlay");
}

// The options page holds toggles besides buttons: the keys reach and flip them too.
TEST_F(MenuKeysTest, TheOptionsTogglesAnswerTheKeys) {
    BootToMenu(3.0);
    ASSERT_TRUE(Press("btOption"));
    runtime.Frame();
    ASSERT_EQ(Focused(), "btOptionBack");
    std::vector<std::string> walk;
    for (int i = 0; i < 4; ++i) {
        Tap(KeyCode::UpArrow);
        walk.push_back(Focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"btControls", "btMusicOn", "optLefthand", "optSound"}))
        << "up the page, to the toggles in the other column when nothing is straight above";
    // The walk ended on "optSound", so one step down returns to "optLefthand", the toggle whose
    // value is compared before and after Return.
    Tap(KeyCode::DownArrow);
    const bool leftHand = Config::leftHand;
    Tap(KeyCode::Return);
    EXPECT_NE(Config::leftHand, leftHand);
    EXPECT_EQ(PrefKeys::lefthand.Get(), Config::leftHand ? 1 : 0) << "saved as a tap saves it";
}

// The pointer cannot reach a button behind a panel's backdrop; nor may the keys.
TEST_F(MenuKeysTest, AnOpenRewardPanelKeepsTheHighlightUntilEscapeClosesIt) {
    BootToMenu(3.0);
    ASSERT_NE(FreeGetReward::Instance.get(), nullptr);
    FreeGetReward::Instance->OpenCoinPanel();
    runtime.Frame();
    ASSERT_EQ(Focused(), "btCoinClose");
    // The six taps try all four directions, and after each one the focus must be on one of the
    // panel's two buttons; a name from the menu behind would mean the focus escaped.
    for (KeyCode key : {KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::DownArrow,
                        KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::RightArrow}) {
        Tap(key);
        const std::string name = Focused();
        EXPECT_TRUE(name == "btCoinClose" || name == "btGetCoin") << name;
    }
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("FreeGetCoinPanel"));
    EXPECT_TRUE(Shown("uiMenu")) << "the Escape that closed the panel goes no further";
    EXPECT_EQ(Focused(), "btPlay");
}

}  // namespace
