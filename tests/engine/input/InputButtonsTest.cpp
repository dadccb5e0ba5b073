/*
 * Checks that queued key, button, touch and gamepad input becomes readable state one frame at a
 * time. Tests inject events, call Frame to let the module take them in, then query Input. Key
 * edges run from a table of frame sequences; the other tests cover focus loss, refused calls and
 * axes. The last two work without the fixture, to see what Input does with no module and with
 * nested ones.
 */
#include <functional>

#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

// What happens to one key before a frame, and what the game must read in that frame.
struct FrameStep {
    // May be empty, meaning that nothing happens and the held state carries over from the frame
    // before.
    std::vector<bool> events;  // true = press, false = release, in arrival order
    bool down;
    bool held;
    bool up;
};

struct EdgeCase {
    const char* name;
    std::vector<FrameStep> frames;
};

class KeyEdgeTest : public InputFixture, public ::testing::WithParamInterface<EdgeCase> {};

// Each sequence runs on one module, so a step's expected values depend on the steps before it.
TEST_P(KeyEdgeTest, EdgesLastExactlyOneFrame) {
    int frame = 0;
    for (const FrameStep& step : GetParam().frames) {
        for (bool press : step.events) {
            press ? Input::InjectKeyDown(KeyCode::W) : Input::InjectKeyUp(KeyCode::W);
        }
        Frame();
        // Names the failing step in the output; the counter moves on here, after the label is
        // built.
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(Input::GetKeyDown(KeyCode::W), step.down);
        EXPECT_EQ(Input::GetKey(KeyCode::W), step.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::W), step.up);
        // A key never touched must stay idle throughout.
        EXPECT_FALSE(Input::GetKey(KeyCode::S));
    }
}

// A tap within one frame reports both down and up while held is false, so a quick press is not
// lost. A release and new press in one frame reports all three as true.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyEdgeTest,
    ::testing::Values(EdgeCase{"PressHoldRelease",
                               {{{true}, true, true, false},
                                {{}, false, true, false},
                                {{false}, false, false, true},
                                {{}, false, false, false}}},
                      EdgeCase{"TapInsideOneFrame",
                               {{{true, false}, true, false, true}, {{}, false, false, false}}},
                      EdgeCase{"ReleaseAndPressAgainInOneFrame",
                               {{{true}, true, true, false}, {{false, true}, true, true, true}}},
                      EdgeCase{"SecondPressWhileHeldIsNoNewEdge",
                               {{{true}, true, true, false}, {{true}, false, true, false}}},
                      EdgeCase{"ReleaseWithoutPress", {{{false}, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, InputQueuedDuringAFrameWaitsForTheNextFrame) {
    Frame();
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectMouseButtonDown(1);
    // Still false, because queued events are applied only at the next frame's start.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Holds one input of each kind, then releases them all at once.
TEST_F(InputFixture, LosingFocusReleasesEverythingHeld) {
    Input::InjectKeyDown(KeyCode::LeftArrow);
    Input::InjectMouseButtonDown(1);
    Input::InjectTouchBegin(3, {5, 5});
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButtonDown(GamepadButton::A);
    Frame();
    // Queued like any other event, so the releases show up in the following frame.
    module_.state().QueueReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::A));
    ASSERT_EQ(Input::touchCount(), 1);
    // Cancelled rather than ended, so a game can tell an interrupted touch from a finished one. It
    // stays listed for this one frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, BadQueriesAndInjectionsAreRefusedWithALogLine) {
    Input::InjectMouseButtonDown(7);
    Input::InjectKeyDown(KeyCode::None);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::anyKey());
    // Four bad calls are made here but two lines are expected; the test checks the total, not
    // which calls wrote them.
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(InputFixture, AxesCombineKeysArrowsDpadAndStick) {
    struct Case {
        std::function<void()> inject;
        float horizontal;
        float vertical;
    };
    // The cases build on each other: keys and stick stay as the earlier cases left them, so their
    // order matters. The last one keeps the stick at -1 and adds the D-pad for the vertical axis.
    const std::vector<Case> cases = {
        {[] {}, 0.0f, 0.0f},
        {[] { Input::InjectKeyDown(KeyCode::D); }, 1.0f, 0.0f},
        {[] { Input::InjectKeyDown(KeyCode::A); }, 0.0f, 0.0f},  // with D still held: cancel
        {[] { Input::InjectKeyUp(KeyCode::D); }, -1.0f, 0.0f},
        {[] {
             Input::InjectKeyUp(KeyCode::A);
             Input::InjectKeyDown(KeyCode::UpArrow);
         },
         0.0f, 1.0f},
        {[] {
             Input::InjectKeyUp(KeyCode::UpArrow);
             Input::InjectGamepadConnected(true);
             Input::InjectGamepadAxis(GamepadAxis::LeftX, -1.0f);
         },
         -1.0f, 0.0f},
        {[] { Input::InjectGamepadButtonDown(GamepadButton::DPadDown); }, -1.0f, -1.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].inject();
        Frame();
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), cases[i].horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), cases[i].vertical);
    }
    // None of the valid axis reads or injections above may log.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    // Asked twice on purpose: an unknown axis reads 0 each time but is logged once.
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(log().size(), 1u);
}

TEST(InputWithoutModule, ReadsIdleAndSaysOnceThatInjectionGoesNowhere) {
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous one must be put back before
    // this test returns.
    const Debug::Sink previous =
        Debug::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Input::InjectKeyDown(KeyCode::A);
    Input::InjectTouchBegin(0, {1, 1});
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
    EXPECT_FALSE(Input::gamepadConnected());
    // Two injections with no module give a single line, and the queries add none.
    EXPECT_EQ(lines.size(), 1u);
    Debug::SetSink(previous);
}

TEST(InputModuleNesting, TheNewestModuleIsActiveUntilItGoes) {
    InputModule outer;
    outer.state().QueueKey(KeyCode::Q, true);
    outer.OnFrameBegin();
    {
        // A new module takes over with its own empty state, so Q, held in the outer one, reads as
        // up here. Leaving the scope makes the outer module current again with Q still held.
        InputModule inner;
        EXPECT_EQ(InputModule::current(), &inner);
        EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    }
    EXPECT_EQ(InputModule::current(), &outer);
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
}

}  // namespace
}  // namespace engine
