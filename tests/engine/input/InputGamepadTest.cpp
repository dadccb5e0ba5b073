/*
 * Checks how raw gamepad values become the ones a game reads. Each test connects the pad or
 * changes the dead zone, injects raw axis or button values, steps a frame and compares the result.
 * Sticks are treated as a two-axis vector, triggers as single values, and unplugging has to clear
 * both buttons and sticks.
 */
#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

struct StickCase {
    float rawX;
    float rawY;
    float x;
    float y;
};

// The dead zone applies to the vector's length and the rest is rescaled to 0..1. For (0.15, 0.15)
// the length is 0.2121, which gives (0.2121 - 0.2) / 0.8 = 0.01517, or 0.01072 on each axis.
TEST_F(InputFixture, SticksGoThroughARadialRescaledDeadZone) {
    Input::InjectGamepadConnected(true);
    Input::SetGamepadDeadZone(0.2f);
    const StickCase cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.15f, 0.0f, 0.0f, 0.0f},   // resting drift
        {0.12f, 0.12f, 0.0f, 0.0f},  // |v| = 0.17, still inside
        {0.2f, 0.0f, 0.0f, 0.0f},    // on the edge
        {0.6f, 0.0f, 0.5f, 0.0f},    // (0.6 - 0.2) / 0.8
        {-1.0f, 0.0f, -1.0f, 0.0f},
        {0.0f, 0.3f, 0.0f, 0.125f},
        {0.15f, 0.15f, 0.0107233f, 0.0107233f},  // each axis inside, the push is not
        {0.8f, 0.8f, 0.7071068f, 0.7071068f},    // past full: capped at length 1
        {3.0f, -5.0f, 0.7071068f, -0.7071068f},  // out of range raw values are clamped first
    };
    for (const StickCase& c : cases) {
        // Both axes are set in every case, as an axis keeps its last value between frames.
        Input::InjectGamepadAxis(GamepadAxis::LeftX, c.rawX);
        Input::InjectGamepadAxis(GamepadAxis::LeftY, c.rawY);
        Frame();
        SCOPED_TRACE(testing::Message() << "raw " << c.rawX << ", " << c.rawY);
        EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::LeftX), c.x, 1e-5f);
        EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::LeftY), c.y, 1e-5f);
        // The right stick must not pick up anything from the left.
        EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightX), 0.0f);
    }
}

TEST_F(InputFixture, TriggersHaveTheirOwnDeadZone) {
    Input::InjectGamepadConnected(true);
    // The middle value fits the same rescaling with 0.2: (0.6 - 0.2) / 0.8 = 0.5. Negative input
    // reads as 0.
    const float cases[][2] = {{0.1f, 0.0f}, {0.6f, 0.5f}, {1.0f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        Input::InjectGamepadAxis(GamepadAxis::RightTrigger, c[0]);
        Frame();
        EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::RightTrigger), c[1], 1e-6f) << c[0];
    }
}

TEST_F(InputFixture, DeadZoneSettingIsKeptInARange) {
    Input::SetGamepadDeadZone(0.35f);
    EXPECT_FLOAT_EQ(Input::gamepadDeadZone(), 0.35f);
    Input::SetGamepadDeadZone(1.0f);
    // The upper limit stays below 1, which keeps the divisor 1 - zone above zero.
    EXPECT_FLOAT_EQ(Input::gamepadDeadZone(), 0.95f);
    Input::SetGamepadDeadZone(-1.0f);
    EXPECT_FLOAT_EQ(Input::gamepadDeadZone(), 0.0f);
    Input::SetGamepadDeadZone(std::nanf(""));
    // NaN cannot be clamped by comparison, so it gives 0.2 instead.
    EXPECT_FLOAT_EQ(Input::gamepadDeadZone(), 0.2f);
    // One line for each of the three out-of-range settings; 0.35 is accepted silently.
    EXPECT_EQ(log().size(), 3u);
}

TEST_F(InputFixture, UnpluggingThePadReleasesItsButtonsAndCentresItsSticks) {
    Input::InjectGamepadConnected(true);
    Input::InjectGamepadButtonDown(GamepadButton::RightShoulder);
    Input::InjectGamepadAxis(GamepadAxis::LeftX, 1.0f);
    Frame();
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::RightShoulder));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 1.0f);

    Input::InjectGamepadConnected(false);
    Frame();
    EXPECT_FALSE(Input::gamepadConnected());
    // The release is seen as a normal up edge, so code waiting for it is not left hanging.
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::RightShoulder));
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::RightShoulder));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);

    // A disconnected pad does not take input, and says so.
    Input::InjectGamepadButtonDown(GamepadButton::A);
    Frame();
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_EQ(log().size(), 1u);
}

}  // namespace
}  // namespace engine
