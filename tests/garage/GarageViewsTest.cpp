/*
 * Drives the garage camera with injected mouse input and view changes, and compares the orbit's
 * angles, the buttons and the smoke effects frame by frame. Drag sends pointer events through the
 * same frames the garage runs on, and ViewAndSettle starts a view move and lets it finish. The
 * expected numbers rest on frames of 1/60 s, so adding or removing a frame shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GarageFixture.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Input;
using engine::Vector2;

class GarageViewsTest : public GarageFixture {
protected:
    // A drag as the mouse makes it: down, moves of `step` a frame, up.
    void Drag(Vector2 from, Vector2 step, int frames) {
        // The pointer is placed before the press and the press gets a frame of its own, so the
        // drag is measured from this point. The release also needs a frame before its effect can
        // be read.
        Input::InjectMouseMove(from);
        Input::InjectMouseButtonDown(0);
        runtime.Frame();
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            Input::InjectMouseMove(at);
            runtime.Frame();
        }
        Input::InjectMouseButtonUp(0);
        runtime.Frame();
    }
    void ViewAndSettle(int view) {
        Garage().SelectCustumView(view);
        runtime.RunFor(1.0);
    }
    GarageOrbit& Orbit() { return Garage().orbit; }
};

TEST_F(GarageViewsTest, ADragTurnsTheOrbitAndTheAutoTurnFollowsItsDirection) {
    OpenGarage();
    runtime.RunFor(1.0);
    const float before = Orbit().rotateView.y;
    // Ten moves of 10 pixels make 100 pixels and turn the yaw by 10, or 0.1 a pixel. The auto-turn
    // runs at 10 a second, so its single frame adds 10/60, about 0.17.
    Drag({500.0f, 300.0f}, {10.0f, 0.0f}, 10);
    // The auto-turn waits from the press to the release: one frame of it, after the lift.
    EXPECT_NEAR(Orbit().rotateView.y - before, 10.0f + 10.0f / 60.0f, 0.02f);
    const float afterRight = Orbit().rotateView.y;
    runtime.RunFor(1.0);
    EXPECT_NEAR(Orbit().rotateView.y - afterRight, 10.0f, 0.2f) << "the turn goes on rightwards";
    // The sign of the last horizontal drag decides the direction: 20 pixels to the left are enough
    // to turn the following second from +10 to -10.
    Drag({600.0f, 300.0f}, {-5.0f, 0.0f}, 4);
    const float afterLeft = Orbit().rotateView.y;
    runtime.RunFor(1.0);
    EXPECT_NEAR(Orbit().rotateView.y - afterLeft, -10.0f, 0.2f)
        << "and leftwards after a left drag";
}

TEST_F(GarageViewsTest, ThePitchStaysInItsLimitsAndAPressOnAWidgetTurnsNothing) {
    OpenGarage();
    runtime.RunFor(1.0);
    // Each drag covers 600 pixels, far more than needed, so the pitch ends on its limit: -10 and
    // 15 in the car view, 36 at the upper end in the paint view.
    Drag({640.0f, 100.0f}, {0.0f, 60.0f}, 10);
    EXPECT_FLOAT_EQ(Orbit().rotateView.x, -10.0f);
    Drag({640.0f, 600.0f}, {0.0f, -60.0f}, 10);
    EXPECT_FLOAT_EQ(Orbit().rotateView.x, 15.0f) << "car view";
    ViewAndSettle(4);
    Drag({640.0f, 700.0f}, {0.0f, -60.0f}, 10);
    EXPECT_FLOAT_EQ(Orbit().rotateView.x, 36.0f) << "paint view";
    const engine::Vector3 still = Orbit().rotateView;
    runtime.RunFor(1.0);
    EXPECT_EQ(Orbit().rotateView, still) << "no auto-turn in the paint view";
    const Vector2 back =
        Object("btBack")->GetComponent<engine::RectTransform>()->screenRect().center();
    Garage().SelectCustumView(0);
    runtime.RunFor(1.0);
    const float yaw = Orbit().rotateView.y;
    // The press lands 10 pixels left of the button's centre and the pointer then travels well away
    // from it. Where the press began decides who owns the drag, so leaving the widget does not
    // hand it to the orbit.
    Input::InjectMouseMove(back - Vector2(10.0f, 0.0f));
    Input::InjectMouseButtonDown(0);
    runtime.Frame();
    for (int i = 0; i < 20; ++i) {
        Input::InjectMouseMove(back + Vector2(10.0f * i, -8.0f * i));
        runtime.Frame();
    }
    // One frame for the press and 20 for the moves make 21 frames of auto-turn, 3.5 in all.
    EXPECT_NEAR(Orbit().rotateView.y - yaw, 21 * 10.0f / 60.0f, 0.02f) << "only the auto-turn";
    Input::InjectMouseButtonUp(0);
    runtime.Frame();
}

TEST_F(GarageViewsTest, ViewMovesEndWhereTheySayAndFreeTheirButtons) {
    OpenGarage();
    LogCapture log;
    Garage().SelectCustumView(0);
    EXPECT_EQ(log.Count("changeState 5"), 1) << "the current view only reports";
    EXPECT_TRUE(TraceLines("view").empty());
    ViewAndSettle(1);
    EXPECT_EQ(Garage().StepView, 1);
    EXPECT_FLOAT_EQ(Orbit().countViewMove, GarageOrbit::pi);
    EXPECT_LT(engine::Vector3::Distance(Garage().transform()->position(),
                                        Garage().CustumView_Tire->position()),
              1e-3f);
    EXPECT_TRUE(Garage().viewMoveTireBT->interactable());
    EXPECT_TRUE(Shown("CanvasTIRE"));
    EXPECT_FALSE(Shown("CanvasCAR"));
    Garage().SelectCustumView(3);
    EXPECT_FALSE(Garage().viewMoveCarBT->interactable()) << "locked while moving";
    runtime.RunFor(1.0);
    EXPECT_TRUE(Garage().viewMoveCarBT->interactable());
    EXPECT_FALSE(Garage().viewMoveTireBT->interactable()) << "the shop frees the car button only";
    EXPECT_FALSE(Garage().viewMoveSmokeBT->interactable());
    // Back to the car view: it ends early, at 0.95 pi, and snaps the last stretch.
    Garage().SelectCustumView(0);
    int frames = 0;
    // The cap of 100 frames ends the loop if the move stalls. Inside it the counter must stay
    // below the early end, which proves that it jumps from there straight to pi.
    while (Orbit().countViewMove < GarageOrbit::pi && frames < 100) {
        EXPECT_LT(Orbit().countViewMove, GarageOrbit::earlyEnd);
        runtime.Frame();
        ++frames;
    }
    // The counter grows by 4/60 a frame, and 0.95 pi is about 2.985, so the move takes 44.8
    // frames, rounded up to 45.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(GarageOrbit::earlyEnd / (4.0f / 60.0f))));
    EXPECT_TRUE(Shown("CanvasCAR"));
    EXPECT_TRUE(Garage().viewMoveTireBT->interactable()) << "car 1 is free";
}

TEST_F(GarageViewsTest, LeavingTheSmokeViewStopsTheSmokeAtOnceAndTheWheelsSpinDownFirst) {
    OpenGarage();
    ViewAndSettle(2);
    // A second more in the smoke view lets the wheels reach full speed, so the spin-down below is
    // measured from a known start.
    runtime.RunFor(1.0);
    EXPECT_TRUE(Garage().SmokeParticles[0]->emissionEnabled());
    EXPECT_FLOAT_EQ(Garage().smoke.speedRotateTire, SmokeShow::maxSpeed);
    ASSERT_TRUE(Garage().audioSkidmark->isPlaying());
    Garage().clickBack(0);
    EXPECT_EQ(Garage().StepView, 0) << "back leaves the view, not the garage";
    EXPECT_FALSE(Garage().SmokeParticles[0]->emissionEnabled());
    EXPECT_FALSE(Garage().SmokeParticles[1]->emissionEnabled());
    int spinning = 0;
    while (Garage().smoke.speedRotateTire > 0.0f && spinning < 600) {
        EXPECT_TRUE(Garage().audioSkidmark->isPlaying()) << "the sound waits for the wheels";
        runtime.Frame();
        ++spinning;
    }
    // 90 frames at 60 a second are the 1.5 s the wheels take from maxSpeed to zero; the sound may
    // stop only then.
    EXPECT_EQ(spinning, 90) << "a second and a half of spin-down";
    EXPECT_FALSE(Garage().audioSkidmark->isPlaying());
}

}  // namespace
