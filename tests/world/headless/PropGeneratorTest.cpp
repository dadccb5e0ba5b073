/*
 * Walks the props and country trees of the free-flight layout and checks each position against the
 * layout's own road, water, city and terrain queries. Props are counted by kind on the way, so the
 * later checks can demand that certain kinds exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "world/CityGenerator.h"

namespace {

using city::CityLayout;
using city::PropKind;

// The street furniture and the country's trees stand where nothing drives or floats.
TEST(PropGeneratorTest, FurnitureStandsOffTheRoadsInTheCityAndTreesInTheCountry) {
    const CityLayout& layout = city::CityGenerator::FreeFlight();
    std::map<PropKind, int> kinds;
    for (const city::Prop& prop : layout.props) {
        const auto& p = prop.pose.position;
        ++kinds[prop.kind];
        EXPECT_FALSE(layout.IsOnRoad(p.x, p.z))
            << static_cast<int>(prop.kind) << " " << p.x << "," << p.z;
        EXPECT_FALSE(layout.IsOverWater(p.x, p.z));
        EXPECT_TRUE(layout.InsideCity(p.x, p.z));
        EXPECT_NEAR(p.y, layout.TerrainHeightAt(p.x, p.z), 0.01f);
        const bool grouped = prop.kind == PropKind::Bench || prop.kind == PropKind::Bin;
        // Benches and bins alone carry a group, an index into propGroups; the other kinds must
        // hold a negative value.
        EXPECT_EQ(prop.group >= 0, grouped);
        if (grouped) {
            EXPECT_LT(prop.group, static_cast<int>(layout.propGroups.size()));
        }
    }
    // Looking up a kind that was never counted inserts 0, so an absent kind fails here.
    for (PropKind kind : {PropKind::StreetLamp, PropKind::Hydrant, PropKind::Sign,
                          PropKind::Landmark, PropKind::Barrier, PropKind::Bench, PropKind::Bin})
        EXPECT_GT(kinds[kind], 0) << static_cast<int>(kind);
    EXPECT_GE(kinds[PropKind::Barrier], static_cast<int>(layout.goals.size()));
    ASSERT_GT(layout.countryTrees.size(), 1000u);
    for (const city::Tree& tree : layout.countryTrees) {
        const auto& p = tree.base;
        // The larger of |x| and |z| measures from a square: with a half size of 500, a tree at
        // (531, 0) passes.
        EXPECT_GT(std::max(std::fabs(p.x), std::fabs(p.z)), layout.cityHalfSize + 30.0f);
        EXPECT_TRUE(layout.InsideMap(p.x, p.z));
        EXPECT_FALSE(layout.IsOnRoad(p.x, p.z, 3.0f));
    }
}

}  // namespace
