/*
 * Cuts a wavy heightmap into tiles and bakes its layers into one texture, then compares each with
 * a simpler truth: the single whole mesh, and a weighted mean worked out by hand. Both tests share
 * the same generated terrain and differ in resolution, mesh step and layers.
 */
#include "engine/render/TerrainTiles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

std::shared_ptr<TerrainData> Hills(int resolution) {
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(resolution);
    data->SetSize({600, 40, 600});
    std::vector<float> heights;
    for (int z = 0; z < resolution; ++z) {
        // Values stay between 0.1 and 0.9, so clamping never flattens the waves. Rows run along z
        // with x fastest, the order SetHeights takes.
        for (int x = 0; x < resolution; ++x) heights.push_back(0.5f + 0.4f * std::sin(x * 0.2f + z * 0.1f));
    }
    data->SetHeights(0, 0, resolution, resolution, heights);
    return data;
}

// The tiles together are the whole heightmap mesh: the same triangles, the same corners.
TEST(TerrainTilesTest, TilesTogetherAreTheWholeTerrain) {
    // Each resolution is a power of two plus one, so the steps of 1, 2 and 4 divide its quads
    // evenly.
    for (int resolution : {33, 65, 257}) {
        for (int step : {1, 2, 4}) {
            const auto data = Hills(resolution);
            const auto whole = MeshBuilder::Heightmap(*data, step);
            const auto tiles = TerrainTiles::Build(*data, step);
            std::size_t triangles = 0;
            // Starts from a real tile, so the union never takes in a point outside the terrain.
            Bounds all = tiles.front().bounds;
            for (const TerrainTiles::Tile& tile : tiles) {
                triangles += tile.mesh->GetTriangles(0).size();
                all.Encapsulate(tile.bounds);
            }
            EXPECT_EQ(triangles, whole->GetTriangles(0).size()) << resolution << " / " << step;
            EXPECT_NEAR(Vector3::Distance(all.min(), whole->bounds().min()), 0.0f, 1e-3f);
            EXPECT_NEAR(Vector3::Distance(all.max(), whole->bounds().max()), 0.0f, 1e-3f);
        }
    }
    // 257 samples make 256 quads a side; 64 tiles means 1024 quads each on average.
    EXPECT_EQ(TerrainTiles::Build(*Hills(257), 1).size(), 64u);
}

TEST(TerrainTilesTest, TheBakedColourIsTheWeightedMeanOfTheLayerAverages) {
    auto data = Hills(65);
    // A texture of one colour has that colour as its average, so the expected blend needs no
    // further sums.
    const auto flat = [](const Color& c) {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->Fill(c);
        t->Apply();
        return t;
    };
    data->SetAlphamapResolution(16);
    data->SetTerrainLayers({TerrainLayer{flat(Color(1, 0, 0))}, TerrainLayer{flat(Color(0, 0, 1))}});
    AlphamapArray weights(16, 16, 2);
    for (int z = 0; z < 16; ++z) {
        for (int x = 0; x < 16; ++x) {
            weights.at(z, x, 0) = 0.75f;
            weights.at(z, x, 1) = 0.25f;
        }
    }
    data->SetAlphamaps(0, 0, weights);
    const auto baked = TerrainTiles::Bake(*data);
    ASSERT_EQ(baked->width(), 16);
    for (const Color& c : baked->GetPixels()) {
        EXPECT_NEAR(c.r, 0.75f, 0.01f);
        EXPECT_NEAR(c.b, 0.25f, 0.01f);
    }
}

}  // namespace
}  // namespace engine
