/*
 * Checks the life of a touch from begin to end, and how the mouse stands in for a finger. Tests
 * queue touch or mouse events, step frames and read the touch list. A finger shows one phase per
 * frame, so events that arrive together may be spread over several frames. An ended or cancelled
 * touch stays listed for one frame and is then dropped.
 */
#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

// Compares positions and deltas exactly, which works because the tests use small whole numbers.
void ExpectTouch(const Touch& t, int id, TouchPhase phase, Vector2 position, Vector2 delta) {
    EXPECT_EQ(t.fingerId, id);
    EXPECT_EQ(t.phase, phase);
    EXPECT_EQ(t.position, position);
    EXPECT_EQ(t.deltaPosition, delta);
}

TEST_F(InputFixture, AFingerGoesThroughItsPhasesOnePerFrame) {
    Input::InjectTouchBegin(2, {100, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(Input::GetTouch(0), 2, TouchPhase::Began, {100, 50}, {});

    // Several moves in one frame arrive as one move with their sum.
    Input::InjectTouchMove(2, {110, 50});
    // The delta is measured from the last frame's position: (120, 45) - (100, 50) = (20, -5).
    Input::InjectTouchMove(2, {120, 45});
    Frame();
    ExpectTouch(Input::GetTouch(0), 2, TouchPhase::Moved, {120, 45}, {20, -5});

    Frame();
    ExpectTouch(Input::GetTouch(0), 2, TouchPhase::Stationary, {120, 45}, {});

    Input::InjectTouchMove(2, {120, 45});  // no actual movement
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectTouchEnd(2, {125, 45});
    Frame();
    // The end event carries its own position, so the last 5 pixels of travel still appear in the
    // delta.
    ExpectTouch(Input::GetTouch(0), 2, TouchPhase::Ended, {125, 45}, {5, 0});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, ATapInsideOneFrameIsNotLost) {
    Input::InjectTouchBegin(0, {10, 10});
    Input::InjectTouchMove(0, {12, 10});
    Input::InjectTouchEnd(0, {12, 11});
    Input::InjectTouchBegin(0, {300, 300});  // the same finger id comes straight back
    Frame();
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Began, {10, 10}, {});
    Frame();
    // The move and the end are merged into one step: (12, 11) - (10, 10) = (2, 1).
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Ended, {12, 11}, {2, 1});
    Frame();
    // The new touch waits until the old one with the same id has shown its end, so the two never
    // mix.
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Began, {300, 300}, {});
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputFixture, SeveralFingersKeepTheirOrderAndIds) {
    Input::InjectTouchBegin(0, {1, 1});
    Input::InjectTouchBegin(1, {2, 2});
    Frame();
    Input::InjectTouchEnd(0, {1, 1});
    Input::InjectTouchMove(1, {4, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The ended finger keeps its slot for this frame; only in the next does finger 1 move to index
    // 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Id 0 is free again once its touch has left the list.
    EXPECT_EQ(module_.state().FreeFingerId(), 0);
}

TEST_F(InputFixture, ImpossibleFingerSequencesAreRefused) {
    Input::InjectTouchMove(4, {1, 1});
    Input::InjectTouchEnd(4, {1, 1});
    Input::InjectTouchBegin(-1, {1, 1});
    Input::InjectTouchBegin(5, {1, 1});
    Input::InjectTouchBegin(5, {9, 9});
    Input::InjectTouchBegin(6, {std::nanf(""), 1});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The second begin for finger 5 is refused, so the position stays at (1, 1) and not (9, 9).
    ExpectTouch(Input::GetTouch(0), 5, TouchPhase::Began, {1, 1}, {});
    // One line each for the move and the end without a begin, the negative id, the repeated begin
    // and the NaN position.
    EXPECT_EQ(log().size(), 5u);
    // An index past the end returns a default touch and adds a log line.
    const Touch none = Input::GetTouch(1);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_EQ(log().size(), 6u);
}

TEST_F(InputFixture, TheMouseIsFingerZeroWhileNoRealFingerIsDown) {
    Input::InjectMouseMove({40, 30});
    Input::InjectMouseButtonDown(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 30, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Began, {40, 30}, {});

    Input::InjectMouseMove({45, 30});
    Frame();
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Moved, {45, 30}, {5, 0});

    // A real finger takes over: the mouse finger is cancelled, then the finger starts.
    Input::InjectTouchBegin(0, {200, 100});
    Frame();
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Canceled, {45, 30}, {});
    Frame();
    // Begins a frame late, because the cancelled mouse finger had the same id, 0.
    ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Began, {200, 100}, {});

    // With the finger down, mouse clicks stay mouse clicks.
    Input::InjectMouseButtonUp(0);
    Input::InjectMouseButtonDown(0);
    Input::InjectMouseMove({60, 60});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 100));
    // Up and down in the same frame leave the button held, while the touch stays where the real
    // finger is.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputFixture, RightAndMiddleButtonsAreNoFinger) {
    Input::InjectMouseButtonDown(1);
    Input::InjectMouseButtonDown(2);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
}

}  // namespace
}  // namespace engine
