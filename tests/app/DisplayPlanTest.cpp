/*
 * Checks DisplayPlan::For with all eight combinations of its three inputs: headless asked for,
 * screenshot asked for, and a display present. The display is passed in as a boolean, so both
 * situations can be tested on one machine.
 */
#include <gtest/gtest.h>

#include "app/DisplayPlan.h"

TEST(DisplayPlanTest, WindowOnlyWithAScreenAndPicturesWhenAScreenshotNeedsThem) {
    struct Case {
        const char* what;
        // These three are the inputs of For; the five below are the plan expected from them.
        bool headlessAsked, screenshot, display;
        bool headless, graphics, windowed, offscreenDriver, notice;
    };
    // The notice is expected in one row only: no screen, and neither headless nor a screenshot
    // asked for. In the other rows without a screen, the request itself needs none.
    const Case cases[] = {
        {"a player at a screen", false, false, true, false, true, true, false, false},
        {"no screen: says so, runs headless", false, false, false, true, false, false, false, true},
        {"headless at a screen", true, false, true, true, false, false, false, false},
        {"headless, no screen", true, false, false, true, false, false, false, false},
        {"screenshot at a screen: the window", false, true, true, false, true, true, false, false},
        // The offscreen driver it sets must not turn this into a paced, noisy window.
        {"screenshot, no screen", false, true, false, false, true, false, true, false},
        {"headless screenshot at a screen", true, true, true, true, true, false, true, false},
        {"headless screenshot, no screen", true, true, false, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        const DisplayPlan plan = DisplayPlan::For(c.headlessAsked, c.screenshot, c.display);
        EXPECT_EQ(plan.headless, c.headless) << c.what;
        EXPECT_EQ(plan.graphics, c.graphics) << c.what;
        EXPECT_EQ(plan.windowed, c.windowed) << c.what;
        EXPECT_EQ(plan.offscreenDriver, c.offscreenDriver) << c.what;
        EXPECT_EQ(plan.noDisplayNotice, c.notice) << c.what;
    }
}
