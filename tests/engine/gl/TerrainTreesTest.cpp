/*
 * Checks how terrain trees are drawn at different distances, mainly by counting draw calls. Build
 * replaces the previous scene with a fresh camera and terrain holding one tree per given distance,
 * and DrawCalls renders one frame and reads the counter. The table test covers the model, card,
 * cross-fade and culled ranges, and the last test looks at the colour of a near tree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine {
namespace {

// A flat terrain under a camera at its middle, looking along +z, with trees straight ahead.
class TerrainTreesTest : public test::GlFixture {
protected:
    Terrain* Build(std::vector<float> distances) {
        // On the first call the list is empty. Later calls remove the last camera and terrain,
        // which would otherwise add to the next count.
        for (GameObject* go : made_) GameObject::Destroy(go);
        runtime_->RunFrames(1);
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0.0f, 3.0f, 0.0f});
        camera_ = cam->AddComponent<Camera>();
        camera_->SetClearFlags(CameraClearFlags::SolidColor);
        // Beyond the farthest tree at 600, so it is the tree distance of 500 that drops that one,
        // not the clip plane.
        camera_->SetFarClipPlane(1200.0f);
        auto data = std::make_shared<TerrainData>();
        data->SetSize({2000.0f, 10.0f, 2000.0f});
        std::vector<TreeInstance> trees;
        // Tree positions are relative to the terrain, whose corner is at -1000: local z 1000 + 25
        // becomes world z 25, straight ahead of the camera.
        for (float d : distances) trees.push_back({{1000.0f, 0.0f, 1000.0f + d}, 8.0f, 4.0f});
        data->SetTreeInstances(std::move(trees));
        GameObject* ground = GameObject::Create("terrain");
        ground->transform()->SetPosition({-1000.0f, 0.0f, -1000.0f});
        auto* terrain = ground->AddComponent<Terrain>(data);
        made_ = {cam, ground};
        terrain->SetTreeBillboardDistance(20.0f);
        terrain->SetTreeCrossFadeLength(10.0f);
        terrain->SetTreeDistance(500.0f);
        return terrain;
    }
    int DrawCalls() {
        runtime_->RunFrames(1);
        return graphics_->drawCalls();
    }
    Camera* camera_ = nullptr;
    std::vector<GameObject*> made_;
};

TEST_F(TerrainTreesTest, ModelsNearCardsFarBothWhileTheyFadeNoneBeyondTheTreeDistance) {
    // Cards begin at 20 and the fade lasts 10, so the tree at 25 is drawn both ways and costs two
    // calls.
    const struct {
        std::vector<float> trees;
        int calls;  // beyond the terrain's own
    } cases[] = {{{}, 0},      {{10.0f}, 1},         {{300.0f}, 1},
                 {{25.0f}, 2}, {{10.0f, 300.0f}, 2}, {{600.0f}, 0}};
    for (const auto& c : cases) {
        Build(c.trees);
        EXPECT_EQ(DrawCalls(), 1 + c.calls) << ::testing::PrintToString(c.trees);
    }
}

TEST_F(TerrainTreesTest, ANearTreeShowsItsLeaves) {
    Build({12.0f});
    runtime_->RunFrames(2);
    const auto frame = Frame();
    // The crown's middle, 6 m up the 8 m tree, seen from 3 m up at 12 m.
    const Vector3 crown = camera_->WorldToViewportPoint({0.0f, 5.5f, 12.0f});
    // Viewport coordinates run from 0 to 1, so they are scaled by the frame size to get a pixel.
    const Color c = frame->GetPixel(static_cast<int>(crown.x * frame->width()),
                                    static_cast<int>(crown.y * frame->height()));
    EXPECT_GT(c.g, c.r);
    EXPECT_GT(c.g, c.b);
    EXPECT_GT(c.g, 0.15f);
}

}  // namespace
}  // namespace engine
