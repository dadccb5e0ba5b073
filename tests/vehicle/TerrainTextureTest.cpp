#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Terrain.h"
#include "vehicle/TerrainTexture.h"

namespace {

using engine::Vector3;

// A 100 m × 200 m terrain with its corner at (−50, 0, 100) and a 4 × 4 splat map of three
// layers: each cell's weights are set by the test.
class TerrainTextureTest : public ::testing::Test {
protected:
    TerrainTextureTest() {
        data = std::make_shared<engine::TerrainData>();
        data->SetSize({100.0f, 20.0f, 200.0f});
        data->SetAlphamapResolution(4);
        data->SetTerrainLayers(std::vector<engine::TerrainLayer>(3));
        engine::GameObject* object = engine::GameObject::Create("Terrain");
        object->transform()->SetPosition({-50.0f, 0.0f, 100.0f});
        terrain = object->AddComponent<engine::Terrain>(data);
    }

    void Paint(int x, int z, float w0, float w1, float w2) {
        engine::AlphamapArray cell(1, 1, 3);
        cell.at(0, 0, 0) = w0;
        cell.at(0, 0, 1) = w1;
        cell.at(0, 0, 2) = w2;
        data->SetAlphamaps(x, z, cell);
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::TerrainData> data;
    engine::Terrain* terrain = nullptr;
};

TEST_F(TerrainTextureTest, DominantLayerOfTheCellUnderAPoint) {
    Paint(2, 1, 0.1f, 0.8f, 0.1f);  // x 0..25, z 150..200
    Paint(3, 3, 0.5f, 0.5f, 0.0f);  // no layer above one half
    Paint(0, 0, 0.2f, 0.2f, 0.6f);
    Paint(1, 2, 0.0f, 0.6f, 0.6f);  // two above one half: the lower index wins
    const TerrainTexture lookup(terrain);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 position;
        int layer;
    };
    const Case cases[] = {
        {{10.0f, 0.0f, 160.0f}, 1},  {{49.9f, 5.0f, 299.9f}, 0},  // the 0.5 / 0.5 cell
        {{-50.0f, 0.0f, 100.0f}, 2},                              // the terrain's corner
        {{-49.0f, 0.0f, 149.9f}, 2}, {{-20.0f, 0.0f, 210.0f}, 1},
        {{-10.0f, 0.0f, 150.0f}, 0},  // unpainted: the first layer
        {{50.0f, 0.0f, 160.0f}, 0},   // the far edge is off the map
        {{-50.5f, 0.0f, 120.0f}, 2},  // just before the corner truncates into cell 0
        {{-80.0f, 0.0f, 160.0f}, 0},  // off the terrain
        {{1e30f, 0.0f, -1e30f}, 0},  {{nan, 0.0f, 150.0f}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup.GetTextureID(c.position), c.layer)
            << "at " << c.position.x << ", " << c.position.z;
    }
}

TEST_F(TerrainTextureTest, TheCopyIsTakenOnceAndNoTerrainMeansLayerZero) {
    Paint(0, 0, 0.0f, 1.0f, 0.0f);
    const TerrainTexture lookup(terrain);
    Paint(0, 0, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(lookup.GetTextureID({-45.0f, 0.0f, 105.0f}), 1);
    const TerrainTexture none(nullptr);
    EXPECT_EQ(none.GetTextureID({-45.0f, 0.0f, 105.0f}), 0);
}

}  // namespace
