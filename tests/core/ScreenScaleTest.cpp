/*
 * Checks how a screen's size and dpi become a tablet or small-screen flag, a virtual layout size
 * and the ratios between the two. ScreenScale::Apply writes its results into Config's static
 * fields, so the loops call Config::Reset before a case to keep the last one's results from
 * showing.
 */
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/ScreenScale.h"
#include "tests/core/CoreFixture.h"

namespace {

class ScreenScaleTest : public CoreTest {};

enum class Flag { None, Tablette, MiniTablette, Mini };

TEST_F(ScreenScaleTest, ScreensAreClassifiedByLongSideAndInches) {
    // Inches are the long side over the dpi, so 1408 / 256 is 5.5. Inches alone are not enough:
    // 1279 x 720 at 100 dpi is 12.79 inches but gets no flag, as its long side is below 1280
    // pixels.
    const struct {
        int width, height;
        float dpi;
        Flag flag;
    } cases[] = {
        {1280, 720, 320.0f, Flag::MiniTablette},  // 4.0 inches exactly
        {1280, 720, 400.0f, Flag::None},          // 3.2 inches
        {720, 1280, 320.0f, Flag::MiniTablette},  // portrait is the same screen
        {2560, 1600, 300.0f, Flag::Tablette},     // 8.5 inches
        {1408, 900, 256.0f, Flag::MiniTablette},  // 5.5 inches is not yet a tablet
        {1920, 1080, 0.0f, Flag::None},           // no dpi reported
        {699, 400, 160.0f, Flag::Mini},          {700, 400, 160.0f, Flag::None},
        {1279, 720, 100.0f, Flag::None},
    };
    for (const auto& c : cases) {
        Config::Reset();
        ScreenScale::Apply(c.width, c.height, c.dpi);
        const Flag got = Config::Tablette       ? Flag::Tablette
                         : Config::MiniTablette ? Flag::MiniTablette
                         : Config::Mini         ? Flag::Mini
                                                : Flag::None;
        EXPECT_EQ(got, c.flag) << c.width << "x" << c.height << " at " << c.dpi;
        // The chain above stops at the first flag set, so a second one would go unseen without
        // this sum.
        EXPECT_LE(Config::Tablette + Config::MiniTablette + Config::Mini, 1);
        EXPECT_EQ(Config::screenDPI, c.dpi);
    }
}

TEST_F(ScreenScaleTest, VirtualScreenKeepsHeightOnWideScreensAndWidthOnOthers) {
    // 1920 / 1080 is 1.78, so the width stays 800, the height is 800 * 1080 / 1920 = 450 and the
    // ratio 1920 / 800 = 2.4. 2340 / 1080 is 2.17, above 1.82, so the height stays 480 and the
    // width is 1040. The real ratio is the short side over 480.
    const struct {
        int width, height;
        float fictifWidth, fictifHeight, ratio, realRatio;
    } cases[] = {
        {1920, 1080, 800.0f, 450.0f, 2.4f, 2.25f},
        {2340, 1080, 1040.0f, 480.0f, 2.25f, 2.25f},
        {1080, 2340, 1040.0f, 480.0f, 2.25f, 2.25f},
        {910, 500, 800.0f, 439.56044f, 1.1375f, 1.0416666f},  // exactly 1.82 keeps the width
        {800, 480, 800.0f, 480.0f, 1.0f, 1.0f},
        {1024, 768, 800.0f, 600.0f, 1.28f, 1.6f},
    };
    for (const auto& c : cases) {
        Config::Reset();
        ScreenScale::Apply(c.width, c.height, 160.0f);
        const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(Config::FictifWidth, c.fictifWidth) << screen;
        EXPECT_FLOAT_EQ(Config::FictifHeight, c.fictifHeight) << screen;
        EXPECT_FLOAT_EQ(Config::WidthRatio, c.ratio) << screen;
        EXPECT_FLOAT_EQ(Config::HeightRatio, c.ratio) << screen;
        EXPECT_FLOAT_EQ(Config::HeightRealRatio, c.realRatio) << screen;
    }
}

TEST_F(ScreenScaleTest, AnEmptyScreenKeepsTheDefaultLayout) {
    // A zero side gives no usable ratio, so the reset values stay and one line is logged.
    ScreenScale::Apply(0, 720, 160.0f);
    EXPECT_EQ(Config::FictifWidth, 800.0f);
    EXPECT_EQ(Config::WidthRatio, 1.0f);
    EXPECT_EQ(Config::HeightRatio, 1.0f);
    EXPECT_EQ(log.Count("is empty"), 1);
}

}  // namespace
