/*
 * Writes height and splat-weight blocks into terrain data and reads them back, directly,
 * interpolated or as a whole map. Heights go in as fractions from 0 to 1 and come out in metres,
 * scaled by the terrain's height. Blocks that do not fit are refused with a log entry.
 */
#include "engine/render/TerrainData.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(TerrainData, HeightsAreClampedAndInterpolatedInMetres) {
    TerrainData data;
    data.SetHeightmapResolution(3);
    data.SetSize({100, 20, 50});
    ASSERT_TRUE(data.SetHeights(0, 0, 3, 2, {0, 0.5f, 1, 2.0f, NAN, -1}));
    EXPECT_FLOAT_EQ(data.GetHeight(1, 0), 10.0f);
    EXPECT_FLOAT_EQ(data.GetHeight(0, 1), 20.0f);  // 2.0 clamped to 1
    EXPECT_FLOAT_EQ(data.GetHeight(1, 1), 0.0f);   // NaN becomes 0
    // 0.25 across 3 samples is position 0.5, midway between 0 and 0.5: 0.25 of 20 m is 5.
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.25f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(-3.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(data.GetInterpolatedHeight(0.0f, 0.25f), 10.0f);
    const Vector3 n = data.GetInterpolatedNormal(0.5f, 0.0f);
    EXPECT_LT(n.x, 0.0f);  // the ground rises towards +x
    EXPECT_GT(n.y, 0.0f);
}

TEST(TerrainData, SplatMapStartsOnTheFirstLayerAndTakesBlocks) {
    TerrainData data;
    data.SetAlphamapResolution(8);
    data.SetTerrainLayers({TerrainLayer{}, TerrainLayer{}, TerrainLayer{}});
    EXPECT_EQ(data.alphamapLayers(), 3);
    EXPECT_EQ(data.alphamapWidth(), 8);
    EXPECT_FLOAT_EQ(data.GetAlphamap(5, 5, 0), 1.0f);
    EXPECT_FLOAT_EQ(data.GetAlphamap(5, 5, 2), 0.0f);

    AlphamapArray block(2, 3, 3);  // 2 rows along z, 3 columns along x
    // Blocks index as (z, x, layer), while SetAlphamaps and GetAlphamap take x first. Placed at x
    // = 4, z = 5, this weight lands at x = 6, z = 6.
    block.at(1, 2, 2) = 0.75f;
    ASSERT_TRUE(data.SetAlphamaps(4, 5, block));
    // Kept in steps of 1/255, as the splat texture holds them; 0 and 1 exactly.
    EXPECT_NEAR(data.GetAlphamap(6, 6, 2), 0.75f, 0.5f / 255.0f);
    EXPECT_EQ(data.GetAlphamaps(0, 0, 8, 8).at(6, 6, 2), data.GetAlphamap(6, 6, 2));
    // The block's zeros overwrite the first layer too, and weights are not rescaled to add up to
    // 1. Column 3 lies just outside the block and keeps its start value.
    EXPECT_FLOAT_EQ(data.GetAlphamap(6, 6, 0), 0.0f);
    EXPECT_FLOAT_EQ(data.GetAlphamap(3, 6, 0), 1.0f);

    LogCapture log;
    EXPECT_FALSE(data.SetAlphamaps(7, 0, block));                   // past the edge
    EXPECT_FALSE(data.SetAlphamaps(0, 0, AlphamapArray(1, 1, 2)));  // wrong layer count
    EXPECT_FALSE(data.SetHeights(30, 0, 5, 1, {0, 0, 0, 0, 0}));
    EXPECT_EQ(log.problems(), 3);
}

TEST(TerrainData, NoLayersGivesAnEmptyButWellShapedMap) {
    TerrainData data;
    EXPECT_EQ(data.alphamapLayers(), 0);
    const AlphamapArray all = data.GetAlphamaps(0, 0, data.alphamapWidth(), data.alphamapHeight());
    EXPECT_EQ(all.width(), data.alphamapWidth());
    EXPECT_EQ(all.layers(), 0);
    EXPECT_FLOAT_EQ(data.GetAlphamap(0, 0, 0), 0.0f);
}

}  // namespace
}  // namespace engine
