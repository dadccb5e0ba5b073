/*
 * Tests the timed pointer scripts that can drive a run: one JSON object per line, each with a time
 * and one action. The first two tests cover parsing, of single lines and then of a whole text or
 * file. The fixture hands a parsed script to an InputScriptPlayer that runs beside the input and
 * UI modules, and the remaining tests step simulated time and look at mouse state, touches, clicks
 * and log. Start has to come before RunTo, since it adds the modules and builds the widgets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputScriptPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

using Kind = InputScript::Action::Kind;

TEST(InputScriptLine, ReadsEachActionAndRefusesWhatIsNotOne) {
    struct Case {
        const char* line;
        bool ok;
        Kind kind = Kind::Tap;
    };
    // Keys may come in either order, times and coordinates may be fractions, and a move may name a
    // widget, whereas a tap with a point is refused. So is a line with a negative, missing or
    // quoted time, with no action or two, or with an unknown key.
    const Case cases[] = {
        {R"({"t":1.5,"tap":"btNext"})", true, Kind::Tap},
        {R"({"t":0,"down":[640,360]})", true, Kind::Down},
        {R"({"tap":"x","t":2})", true, Kind::Tap},
        {R"({"t":2.5,"move":"btPLAY"})", true, Kind::Move},
        {R"({"t":3,"up":[1.5,2.25]})", true, Kind::Up},
        {R"({"t":1,"tap":[1,2]})", false},
        {R"({"t":-1,"tap":"a"})", false},
        {R"({"t":"1","tap":"a"})", false},
        {R"({"tap":"a"})", false},
        {R"({"t":1})", false},
        {R"({"t":1,"tap":"a","down":[1,2]})", false},
        {R"({"t":1,"tap":"a","extra":3})", false},
        {R"({"t":1,"down":[1]})", false},
        {R"({"t":1,"down":[1,"2"]})", false},
        {R"({"t":1,"tap":""})", false},
        {R"([1,2])", false},
        {R"({"t":1,"tap":"a")", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier line cannot satisfy the check
        // below.
        std::string error;
        const auto action = InputScript::ParseLine(c.line, error);
        EXPECT_EQ(action.has_value(), c.ok) << c.line;
        if (action) {
            EXPECT_EQ(action->kind, c.kind) << c.line;
        } else {
            EXPECT_FALSE(error.empty()) << c.line;
        }
    }
}

TEST(InputScriptFile, SortsByTimeKeepsSameTimeOrderAndNamesTheBadLine) {
    std::string error;
    // The blank second line is skipped. Sorted by time, the tap at 2 goes last, while the down and
    // up that share t = 1 stay in file order; swapped, the stroke would end before it began.
    const auto script = InputScript::Parse(
        "{\"t\":2,\"tap\":\"b\"}\n\n{\"t\":1,\"down\":[1,2]}\n{\"t\":1,\"up\":[1,2]}\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->actions().size(), 3u);
    EXPECT_EQ(script->actions()[0].kind, Kind::Down);
    EXPECT_EQ(script->actions()[1].kind, Kind::Up);
    EXPECT_EQ(script->actions()[2].widget, "b");

    // One bad line rejects the whole text, even though the first line is valid.
    EXPECT_FALSE(InputScript::Parse("{\"t\":1,\"tap\":\"a\"}\n{\"t\":}\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;

    const std::string missing = ::testing::TempDir() + "no-such-input.jsonl";
    EXPECT_FALSE(InputScript::Load(missing, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Load(::testing::TempDir(), error)) << "a folder is not a script";
}

// Counts the presses of an immediate-mode button of the built-in style "button".
class GuiButtonScript : public Behaviour {
public:
    int presses = 0;
    void OnGUI() override {
        // With an empty text, the style name is what a script can find this button by.
        if (GUI::Button({100, 100, 120, 60}, "", "button")) ++presses;
    }
};

// A headless runtime whose pointer is driven by a script, as `--input` runs the game.
class InputScriptPlay : public ::testing::Test {
protected:
    // Returns nothing because ASSERT_TRUE works only in a void function; tests reach the scene
    // through button_ and gui_.
    void Start(const std::string& text) {
        Screen::SetResolution(800, 480);
        std::string error;
        auto script = InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        runtime_.AddModule(std::make_unique<InputScriptPlayer>(std::move(*script)));
        runtime_.AddModule(std::make_unique<InputModule>());
        runtime_.AddModule(std::make_unique<UiModule>())->SetDrawing(false);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        button_ = MakeButton("btNext", canvas, {600, 40, 100, 50});
        MakeButton("btHidden", canvas, {0, 0, 100, 50})->gameObject()->SetActive(false);
        button_->onClick.AddListener([this] { ++clicks_; });
        gui_ = GameObject::Create("Gui")->AddComponent<GuiButtonScript>();
    }
    // Frames up to the first that reaches simulated time `t`, the frame an action at `t` acts in.
    void RunTo(double t) {
        while (Time::unscaledTimeAsDouble() < t - 1e-9) runtime_.Frame();
    }
    static Button* MakeButton(const std::string& name, GameObject* canvas, Rect placed) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        go->AddComponent<Image>();
        RectTransform* rt = RectTransform::Of(go);
        // With both anchors and the pivot at the canvas's lower-left corner, the position is the
        // widget's own lower-left corner and sizeDelta is its full size.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(placed.position());
        rt->SetSizeDelta(placed.size());
        return go->AddComponent<Button>();
    }

    Runtime runtime_;
    LogCapture log_;
    Button* button_ = nullptr;
    GuiButtonScript* gui_ = nullptr;
    int clicks_ = 0;
};

TEST_F(InputScriptPlay, TapsWidgetsByNameAndGuiButtonsByStyleAtTheirTime) {
    Start("{\"t\":0.5,\"tap\":\"btNext\"}\n{\"t\":1,\"tap\":\"button\"}\n");
    // Relies on a frame landing between 0.48 and just short of 0.5; a step across that gap would
    // already have pressed.
    RunTo(0.48);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing before its time";
    RunTo(0.5);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The centre is 600 + 100 / 2 = 650 across and 40 + 50 / 2 = 65 up from the bottom.
    EXPECT_EQ(Input::mousePosition().x, 650.0f) << "the widget's centre";
    EXPECT_EQ(Input::mousePosition().y, 65.0f);
    runtime_.Frame();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "up in the next frame";
    EXPECT_EQ(clicks_, 1);
    RunTo(1.1);
    EXPECT_EQ(gui_->presses, 1) << "the immediate-mode button, found by its style";
    EXPECT_EQ(log_.problems(), 0) << log_.text();
}

TEST_F(InputScriptPlay, StrokesReachTheTouchesAndUnknownOrHiddenWidgetsAreSkippedWithALine) {
    Start("{\"t\":0,\"down\":[100,200]}\n{\"t\":0.1,\"move\":[150,220]}\n"
          "{\"t\":0.2,\"up\":\"btNext\"}\n{\"t\":0.3,\"tap\":\"btHidden\"}\n"
          "{\"t\":0.3,\"tap\":\"btNowhere\"}\n");
    runtime_.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position.x, 100.0f);
    RunTo(0.1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position.y, 220.0f);
    RunTo(0.2);
    // The finger is still listed in the frame in which it ends, so its phase can be read.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks_, 0) << "a press that began elsewhere is no click";
    RunTo(0.4);
    // A hidden widget gets a different message from a name that matches nothing, and skipping it
    // does not stop the action after it.
    EXPECT_EQ(log_.Count("\"btHidden\" is hidden"), 1) << log_.text();
    EXPECT_EQ(log_.Count("no widget \"btNowhere\""), 1) << log_.text();
}

}  // namespace
}  // namespace engine::test
