/*
 * Checks the bearing, distances and elevation from a viewer to a point. calculParam takes the two
 * positions and the viewer's heading in degrees and leaves its results in the object's fields,
 * which the tests read back.
 */
#include <gtest/gtest.h>

#include "core/Param2Point.h"

namespace {

using engine::Vector3;

TEST(Param2PointTest, BearingIsRelativeToTheHeadingAndWithinHalfATurn) {
    // The bearing is the compass angle minus the heading, wrapped: (10, 0, 10) lies at 45, so a
    // heading of 90 gives -45.
    const struct {
        Vector3 to;
        float heading;
        float angleXZ;
    } cases[] = {
        {{10, 0, 10}, 0.0f, 45.0f},
        {{10, 0, 10}, 90.0f, -45.0f},
        {{0, 0, 10}, 0.0f, 0.0f},
        {{0, 0, -10}, 0.0f, 180.0f},  // straight behind: 180, not -180
        {{-10, 0, 0}, 0.0f, -90.0f},
        {{10, 0, 0}, 270.0f, -180.0f},  // only a bearing of exactly 180 stays positive
        {{0, 0, 10}, 350.0f, 10.0f},
        {{10, 0, 10}, 720.0f + 90.0f, -45.0f},  // a heading beyond a full turn
        {{10, 0, 10}, -270.0f, -45.0f},
    };
    for (const auto& c : cases) {
        Param2Point p;
        p.calculParam({0, 0, 0}, c.to, c.heading);
        EXPECT_NEAR(p.angleXZ, c.angleXZ, 1e-3f)
            << c.to.x << "," << c.to.z << " heading " << c.heading;
    }
}

TEST(Param2PointTest, DistancesAndElevation) {
    Param2Point p;
    p.calculParam({1, 2, 3}, {11, 12, 13}, 0.0f);
    EXPECT_NEAR(p.distanceXZ, 14.142f, 1e-3f);
    EXPECT_EQ(p.distanceY, 10.0f);
    EXPECT_EQ(p.vDiff, Vector3(10, 10, 10));
    EXPECT_NEAR(p.angleXY, -35.264f, 1e-3f);  // above the viewer: negative
    // The larger of the flat and the vertical distance: 14.142 against 10 here, 30 against 1
    // below.
    EXPECT_NEAR(p.maxDistance(), 14.142f, 1e-3f);

    p.calculParam({0, 0, 0}, {1, -30, 0}, 0.0f);
    EXPECT_GT(p.angleXY, 0.0f);
    EXPECT_EQ(p.maxDistance(), 30.0f);
}

TEST(Param2PointTest, PointStraightAboveHasNoAngles) {
    Param2Point p;
    // Leaves a bearing and a flat distance behind, so the zeros below show that the next call
    // clears them.
    p.calculParam({0, 0, 0}, {5, 0, 5}, 0.0f);
    p.calculParam({4, 0, 4}, {4, 9, 4}, 30.0f);
    EXPECT_EQ(p.angleXZ, 0.0f);
    EXPECT_EQ(p.angleXY, 0.0f);
    EXPECT_EQ(p.distanceXZ, 0.0f);
    EXPECT_EQ(p.distanceY, 9.0f);
}

}  // namespace
