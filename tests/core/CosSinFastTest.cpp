/*
 * Checks the sine and cosine lookup table against the standard functions, and how an angle is
 * turned into a table index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CosSinFast.h"

namespace {

constexpr float pi = 3.14159265f;

TEST(CosSinFastTest, TableFollowsSineAndCosineWithinItsResolution) {
    CosSinFast::InitTab();
    EXPECT_EQ(CosSinFast::mSin[0], 0.0f);
    EXPECT_EQ(CosSinFast::mCos[0], 1.0f);
    // The table has 1024 entries, so a step is about 0.00614. Neither curve is steeper than 1, so
    // an angle cut down to its entry errs by at most one step, plus a little for rounding.
    const float step = 2.0f * pi / CosSinFast::lookupTableSize;
    for (float r = -7.0f; r < 7.0f; r += 0.01f) {
        ASSERT_NEAR(CosSinFast::Sine(r), std::sin(r), step * 1.01f) << r;
        ASSERT_NEAR(CosSinFast::Cose(r), std::cos(r), step * 1.01f) << r;
    }
}

TEST(CosSinFastTest, AnglesWrapOntoTheirTableEntry) {
    CosSinFast::InitTab();
    // -pi / 2 wraps to 3/4 of 1024, which is 768; NaN and infinity read entry 0.
    const struct {
        float radians;
        int index;
    } cases[] = {
        {0.0f, 0},
        {6.2831855f, 0},    // a full turn reads the same entry as zero
        {-pi / 2.0f, 768},  // three quarters of the way round
        {pi, 512},
        {6.2831855f - 1e-4f, 1023},
        {-6.2831855f * 3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CosSinFast::Index(c.radians), c.index) << c.radians;
    EXPECT_EQ(CosSinFast::Sine(6.2831855f), CosSinFast::Sine(0.0f));
    EXPECT_EQ(CosSinFast::Sine(-pi / 2.0f), CosSinFast::mSin[768]);
}

}  // namespace
