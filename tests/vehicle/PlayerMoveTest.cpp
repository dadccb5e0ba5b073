/*
 * Checks how PlayerMove turns forward, turn, reset and light commands into the controller's inputs
 * for different values of Config::Step and Config::PadMode. SetUp builds a car that doesn't poll
 * the buttons and runs one frame to start it. The tests then call a command and read the inputs
 * straight away, without another frame, so nothing else can change them in between.
 */
#include <cmath>

#include "VehicleFixture.h"
#include "vehicle/ResponseCurve.h"

namespace {

class PlayerMoveTest : public VehicleTest {
protected:
    // A car whose commands stay as written (no button poll), woken up and started.
    void SetUp() override {
        car = PlayerCar({0, 5, 0}, false);
        runtime.Frame();
        move = car->GetComponent<PlayerMove>();
        controller = Controller(car);
        // Simple curves keep the expected steering easy to work out. The wheel curve halves the
        // input, so 0.5 gives 0.25. The tilt curve stays at 0 up to 0.2 and then climbs to 1, so
        // 0.6 gives (0.6 − 0.2) / 0.8 = 0.5.
        move->TURN_CURVE_WHEEL = ResponseCurve{{0.0f, 0.0f}, {1.0f, 0.5f}};
        move->TURN_CURVE_TILT = ResponseCurve{{0.0f, 0.0f}, {0.2f, 0.0f}, {1.0f, 1.0f}};
    }

    engine::GameObject* car = nullptr;
    PlayerMove* move = nullptr;
    VehicleController* controller = nullptr;
};

// No command has been given yet: the handbrake comes from the start-up frame in SetUp alone.
TEST_F(PlayerMoveTest, StartHoldsTheHandbrake) {
    EXPECT_TRUE(move->isBreaking);
    EXPECT_EQ(controller->handbrakeInput, 1.0f);
}

TEST_F(PlayerMoveTest, ForwardByStep) {
    struct Case {
        int step;
        float force;
        float gas, brake, handbrake, drag;
        int stepAfter;
    };
    const Case cases[] = {
        // A mission runs: any push is full throttle, any pull full brake.
        {1, 0.3f, 1.0f, 0.0f, 1.0f, CarPhysics::driveDrag, 1},
        {1, -0.01f, -1.0f, 1.0f, 1.0f, CarPhysics::driveDrag, 1},
        {1, 0.0f, 0.0f, 0.0f, 1.0f, CarPhysics::rollOutDrag, 1},
        // Free driving: a push only takes the car off the handbrake and into Step 1.
        {5, 0.5f, 0.0f, 0.0f, 0.0f, CarPhysics::driveDrag, 1},
        {5, 0.0f, 0.0f, 0.0f, 1.0f, CarPhysics::driveDrag, 5},
        {8, 1.0f, 0.0f, 0.0f, 1.0f, CarPhysics::driveDrag, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Step " << c.step << " force " << c.force);
        // Reset leaves the handbrake at 1, so a 1 in that column means Forward didn't release it.
        // The drag is put back by hand, or the roll-out drag of the third case would carry over
        // into the fourth.
        move->Reset(false);
        Body(car)->SetDrag(CarPhysics::driveDrag);
        Config::Step = c.step;
        move->Forward(c.force);
        EXPECT_EQ(controller->gasInput, c.gas);
        EXPECT_EQ(controller->brakeInput, c.brake);
        EXPECT_EQ(controller->handbrakeInput, c.handbrake);
        EXPECT_FLOAT_EQ(Body(car)->drag(), c.drag);
        // Forward can write the step itself: a push in Step 5 moves it to 1, while no push leaves
        // it at 5.
        EXPECT_EQ(static_cast<int>(Config::Step), c.stepAfter);
        EXPECT_EQ(move->isBreaking, c.handbrake == 1.0f);
    }
}

TEST_F(PlayerMoveTest, TurnByStepAndPadMode) {
    struct Case {
        int step;
        int padMode;
        float force;
        float steer;
    };
    const Case cases[] = {
        {1, 1, 1.0f, 0.7f},                           // buttons: seven tenths of the input
        {1, 1, -0.5f, -0.35f}, {1, 2, 0.5f, 0.25f},   // wheel curve, sign kept
        {1, 2, -1.0f, -0.5f},  {1, 0, -0.6f, -0.5f},  // tilt curve
        {1, 0, 0.1f, 0.0f},                           // inside the tilt curve's dead zone
        {1, 7, 0.6f, 0.5f},                           // an unknown mode steers like tilt
        {5, 1, 1.0f, 0.0f},                           // free driving: no effect
        {0, 2, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Step " << c.step << " mode " << c.padMode << " force " << c.force);
        // Cleared each time, so an expected 0 can't be upset by the steering of the case before.
        controller->steerInput = 0.0f;
        Config::Step = c.step;
        Config::PadMode = c.padMode;
        move->Turn(c.force);
        // For example, button mode turns −0.5 into 0.7 × −0.5 = −0.35. In tilt mode −0.6 is looked
        // up as 0.6, gives 0.5 and gets its sign back.
        EXPECT_NEAR(controller->steerInput, c.steer, 1e-6f);
    }
}

TEST_F(PlayerMoveTest, ResetStopsTheCarAndSwitchesTheLightsOff) {
    GyroManage* gyro = car->GetComponent<GyroManage>();
    Config::Step = Config::stepInGame;
    move->Forward(1.0f);
    move->Breaks();
    // The lights must be on first, otherwise finding them off after Reset would prove nothing.
    ASSERT_TRUE(gyro->isActive);
    move->Reset(false);
    EXPECT_EQ(controller->gasInput, 0.0f);
    EXPECT_EQ(controller->steerInput, 0.0f);
    EXPECT_EQ(controller->handbrakeInput, 1.0f);
    EXPECT_FALSE(gyro->isActive);
    // Reset(true) leaves a small steering nudge instead of 0. The test fixes its size but accepts
    // either sign, and repeats the call to cover more than one outcome.
    for (int i = 0; i < 20; ++i) {
        move->Reset(true);
        EXPECT_FLOAT_EQ(std::fabs(controller->steerInput), PlayerMove::resetNudge);
    }
}

TEST_F(PlayerMoveTest, BreaksTogglesTheLightsOnlyWhileDriving) {
    GyroManage* gyro = car->GetComponent<GyroManage>();
    // The call while loading must be ignored. Had it switched the lights, the first call in the
    // next step would turn them off instead of on.
    Config::Step = Config::stepLoadingMission;
    move->Breaks();
    EXPECT_FALSE(gyro->isActive);
    Config::Step = Config::stepInGameButNotReady;
    move->Breaks();
    EXPECT_TRUE(gyro->isActive);
    move->Breaks();
    EXPECT_FALSE(gyro->isActive);
}

}  // namespace
