/*
 * Checks how a saved window rectangle is fitted to the usable part of a screen. The table runs
 * FittedTo against one screen, and the last test uses a screen below the minimum window size.
 */
#include <gtest/gtest.h>

#include "engine/gl/WindowPlacement.h"

namespace engine {
namespace {

TEST(WindowPlacement, ASavedWindowIsKeptWhollyOnTheScreen) {
    struct Case {
        const char* what;
        WindowPlacement saved;
        WindowPlacement fitted;
    };
    // A 1920 x 1080 screen whose usable area starts under a 30-point top panel.
    const Case cases[] = {
        {"fits: unchanged", {100, 200, 1280, 720, false}, {100, 200, 1280, 720, false}},
        {"larger than the screen: clamped to it",
         {0, 0, 2560, 1440, false},
         {0, 30, 1920, 1050, false}},
        {"wider only", {50, 100, 3000, 600, false}, {0, 100, 1920, 600, false}},
        {"hanging off the right and bottom: pulled back",
         {1500, 900, 800, 600, false},
         {1120, 480, 800, 600, false}},
        {"on a monitor since unplugged",
         {-2000, -500, 1280, 720, false},
         {0, 30, 1280, 720, false}},
        {"damaged sizes: the smallest window", {10, 40, 0, -5, false}, {10, 40, 320, 200, false}},
        {"centred stays centred", {0, 0, 4000, 3000, true}, {0, 30, 1920, 1050, true}},
    };
    // Size is limited before position: an 800 x 600 window may start no further than x = 1920 -
    // 800 = 1120 and y = 30 + 1050 - 600 = 480.
    for (const Case& c : cases) EXPECT_EQ(c.saved.FittedTo(0, 30, 1920, 1050), c.fitted) << c.what;
}

// The 320 x 200 minimum gives way when the screen itself is smaller.
TEST(WindowPlacement, AScreenSmallerThanTheSmallestWindowGetsTheWholeScreen) {
    const WindowPlacement fitted = WindowPlacement{0, 0, 1280, 720, false}.FittedTo(0, 0, 300, 150);
    EXPECT_EQ(fitted, (WindowPlacement{0, 0, 300, 150, false}));
}

}  // namespace
}  // namespace engine
