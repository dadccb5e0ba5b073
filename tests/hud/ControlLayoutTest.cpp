/*
 * Checks the arithmetic that turns a screen into touch control sizes and then into rectangles. A
 * width, height and dpi go through ScreenScale into the Config statics, DeviceOf copies these into
 * a Device, SizesFor derives pad, button and margin, and Place puts the controls at their corners.
 * The last test hands Place its sizes directly and so needs no Config state.
 */
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/ScreenScale.h"
#include "hud/ControlLayout.h"

using engine::Rect;

namespace {

constexpr float tolerance = 0.01f;  // px

// Config is reset first because the scale and the tablet flags are static, and values from the
// previous screen must not leak into this one. The result is a snapshot, so a later call does not
// change it.
ControlLayout::Device DeviceOf(int width, int height, float dpi) {
    Config::Reset();
    ScreenScale::Apply(width, height, dpi);
    // The braces fill Device by position, so this order has to match the order of its fields.
    return {Config::WidthRatio, Config::screenDPI, Config::Tablette, Config::MiniTablette,
            Config::Mini};
}

// Each edge is checked by itself, so a failure names the control, the screen and the coordinate
// that is off.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what, const char* screen) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " on " << screen;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " on " << screen;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what << " on " << screen;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what << " on " << screen;
}

}  // namespace

TEST(ControlLayoutTest, SizesFollowTheVirtualScreenAndAreCappedOnTablets) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        float pad, button, margin;
    };
    // Phones scale with the ratio: at 2.4 the first row is 198, 96 and 32 units, giving 475.2,
    // 230.4 and 76.8. The second row has the same pixels but 400 dpi, so it is 1920 / 400 = 4.8
    // inches wide and its sizes are capped. On the 2048 tablet the pad and button are capped,
    // while the margin still scales, 32 * 2.56 = 81.92. The small phone has a smaller margin of 20
    // units, 16 px at 0.8.
    const Case cases[] = {
        {"phone 1920x1080 at 500 dpi", 1920, 1080, 500.0f, 475.2f, 230.4f, 76.8f},
        {"4.8 inch small tablet", 1920, 1080, 400.0f, 401.57f, 200.78f, 66.93f},
        {"tablet 2048x1536 at 264 dpi", 2048, 1536, 264.0f, 373.46f, 218.93f, 81.92f},
        {"small phone 640x360", 640, 360, 200.0f, 163.2f, 76.8f, 16.0f},
        {"phone 2340x1080 at 600 dpi", 2340, 1080, 600.0f, 445.5f, 216.0f, 72.0f},
    };
    for (const Case& c : cases) {
        const ControlLayout::Sizes sizes =
            ControlLayout::SizesFor(DeviceOf(c.width, c.height, c.dpi));
        EXPECT_NEAR(sizes.pad, c.pad, tolerance) << c.name;
        EXPECT_NEAR(sizes.button, c.button, tolerance) << c.name;
        EXPECT_NEAR(sizes.margin, c.margin, tolerance) << c.name;
    }
}

TEST(ControlLayoutTest, ControlsSitAtTheirCornersOnCommonScreens) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        bool leftHanded;
        Rect leftPad, rightPad, steerPad, breakButton, centerPad, mapButton, pause, garage;
    };
    // At 1280x720 the pad is 316.8 and the margin 51.2. The right pad is 1.35 pads wide, so its x
    // is 1280 - 51.2 - 427.68 = 801.12. The brake button starts one margin after the left pad:
    // 65.83 + 158.4 + 51.2 = 275.43. Left-handed, these swap sides, so the right pad starts at the
    // 72 px margin, while the map, pause and garage buttons stay where they are.
    const Case cases[] = {
        {"1280x720",
         1280,
         720,
         400.0f,
         false,
         {65.8286f, 51.2f, 158.4f, 380.16f},
         {801.12f, 65.8286f, 427.68f, 158.4f},
         {880.32f, 51.2f, 348.48f, 348.48f},
         {275.4286f, 51.2f, 153.6f, 153.6f},
         {425.28f, 252.0f, 429.44f, 360.0f},
         {1058.24f, 498.24f, 221.76f, 221.76f},
         {0.0f, 5.0f, 230.4f, 230.4f},
         {288.0f, 5.0f, 230.4f, 230.4f}},
        {"1920x1080",
         1920,
         1080,
         500.0f,
         false,
         {98.7429f, 76.8f, 237.6f, 570.24f},
         {1201.68f, 98.7429f, 641.52f, 237.6f},
         {1320.48f, 76.8f, 522.72f, 522.72f},
         {413.1429f, 76.8f, 230.4f, 230.4f},
         {637.92f, 378.0f, 644.16f, 540.0f},
         {1587.36f, 747.36f, 332.64f, 332.64f},
         {0.0f, 5.0f, 345.6f, 345.6f},
         {432.0f, 5.0f, 345.6f, 345.6f}},
        {"2340x1080 left-handed",
         2340,
         1080,
         600.0f,
         true,
         {2024.6786f, 72.0f, 222.75f, 534.6f},
         {72.0f, 92.5714f, 601.425f, 222.75f},
         {72.0f, 72.0f, 490.05f, 490.05f},
         {1736.6786f, 72.0f, 216.0f, 216.0f},
         {598.05f, 378.0f, 1143.9f, 540.0f},
         {2028.15f, 768.15f, 311.85f, 311.85f},
         {0.0f, 5.0f, 324.0f, 324.0f},
         {405.0f, 5.0f, 324.0f, 324.0f}},
    };
    for (const Case& c : cases) {
        const ControlLayout::Sizes sizes =
            ControlLayout::SizesFor(DeviceOf(c.width, c.height, c.dpi));
        // The lift is zero here, so the expected y values are the plain distances from the edges.
        const ControlLayout::Placement p = ControlLayout::Place(
            sizes, static_cast<float>(c.width), static_cast<float>(c.height), c.leftHanded, 0.0f);
        ExpectRect(p.leftPad, c.leftPad, "LeftPad", c.name);
        ExpectRect(p.rightPad, c.rightPad, "RightPad", c.name);
        ExpectRect(p.steerPad, c.steerPad, "SteerPad", c.name);
        ExpectRect(p.breakButton, c.breakButton, "BreakButton", c.name);
        ExpectRect(p.centerPad, c.centerPad, "CenterPad", c.name);
        ExpectRect(p.mapButton, c.mapButton, "MapButton", c.name);
        ExpectRect(p.pause, c.pause, "pause button", c.name);
        ExpectRect(p.garage, c.garage, "garage button", c.name);
    }
}

TEST(ControlLayoutTest, LiftRaisesOnlyTheBottomControls) {
    // Round sizes given by hand keep this test independent of the screen and of the caps.
    const ControlLayout::Sizes sizes{300.0f, 150.0f, 50.0f};
    const ControlLayout::Placement flat = ControlLayout::Place(sizes, 1280.0f, 720.0f, false, 0.0f);
    const ControlLayout::Placement lifted =
        ControlLayout::Place(sizes, 1280.0f, 720.0f, false, 40.0f);
    // Pointers to members let one pair of checks run over the four controls: y must grow by
    // exactly the lift and x must not move.
    for (auto member :
         {&ControlLayout::Placement::leftPad, &ControlLayout::Placement::rightPad,
          &ControlLayout::Placement::steerPad, &ControlLayout::Placement::breakButton}) {
        EXPECT_FLOAT_EQ((lifted.*member).y - (flat.*member).y, 40.0f);
        EXPECT_FLOAT_EQ((lifted.*member).x, (flat.*member).x);
    }
    EXPECT_EQ(lifted.centerPad, flat.centerPad);
    EXPECT_EQ(lifted.mapButton, flat.mapButton);
}
