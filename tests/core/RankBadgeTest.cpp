/*
 * Checks how a rank becomes a step of 2000 points, rounded down, and then a badge limited to 0 to
 * 12.
 */
#include <gtest/gtest.h>

#include "core/RankBadge.h"
#include "tests/core/CoreFixture.h"

namespace {

class RankBadgeTest : public CoreTest {};

TEST_F(RankBadgeTest, StepsRoundDownAndBadgesStayOnTheLadder) {
    // The badge is the step plus one: 24000 gives step 12, so 13 is cut to 12 and logged; -2001
    // gives step -2, so -1 becomes 0 and is logged.
    const struct {
        int rank, step, badge;
        bool logged;
    } cases[] = {
        {-1, -1, 0, false},     {0, 0, 1, false},      {900, 0, 1, false},
        {1999, 0, 1, false},    {2000, 1, 2, false},   {2300, 1, 2, false},
        {23999, 11, 12, false}, {24000, 12, 12, true}, {1000000, 500, 12, true},
        {-2, -1, 0, false},     {-2001, -2, 0, true},  {-50000, -25, 0, true},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        EXPECT_EQ(RankBadge::Step(c.rank), c.step) << c.rank;
        EXPECT_EQ(RankBadge::Index(c.rank), c.badge) << c.rank;
        EXPECT_EQ(log.Count("outside the ladder"), c.logged ? 1 : 0) << c.rank;
    }
}

}  // namespace
