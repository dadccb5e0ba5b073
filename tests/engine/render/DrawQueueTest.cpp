/*
 * Checks which renderers a camera's draw queue holds and in what order. The first tests build
 * small scenes and compare the collected items with a known order or count. The fixture further
 * down fills a large field and collects it twice, testing renderers one by one and then through
 * the static culling grid, and the two results must be identical. Grid membership is also followed
 * as renderers are disabled, opted out and destroyed.
 */
#include "engine/render/DrawQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticCullingGrid.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(DrawQueue, OpaqueNearestFirstThenTransparentBySortingOrderAndFarthestFirst) {
    Runtime runtime;
    // The camera stays at the origin looking along +z, so an item's distance equals the z it was
    // placed at.
    GameObject::Create("camera")->AddComponent<Camera>();
    auto opaque = std::make_shared<Material>();
    auto glass = std::make_shared<Material>(Shader::Find("Transparent/Diffuse"));
    auto quad = MeshBuilder::Quad();
    const auto make = [&](const char* name, float z, const std::shared_ptr<Material>& m) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<MeshFilter>(quad);
        return go->AddComponent<MeshRenderer>(m);
    };
    // Created out of order on purpose: creation order would give 10, 5, 5, 20, 2, 30.
    make("far wall", 10, opaque);
    make("near glass", 5, glass);
    make("near wall", 5, opaque);
    make("far glass", 20, glass);
    // The nearest pane comes last in any case by distance among the glass, but the sorting order
    // is compared before distance.
    make("glass on top", 2, glass)->SetSortingOrder(1);
    GameObject* go = GameObject::Create("sprite");
    go->transform()->SetPosition({0, 0, 30});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto texture = std::make_shared<Texture2D>(4, 4);
    sprite->SetSprite(Sprite::Create(texture));

    const std::vector<DrawItem> items = DrawQueue::Collect(*Camera::allCameras().front());
    std::vector<float> order;
    for (const DrawItem& item : items) order.push_back(item.distance);
    // near wall, far wall | far sprite and far glass (queue 3000, farthest first), near glass,
    // then the higher sorting order.
    EXPECT_EQ(order, (std::vector<float>{5, 10, 30, 20, 5, 2}));
    // The item at distance 30 has to be the sprite, which shows that sprites and meshes are sorted
    // together in one list.
    EXPECT_NE(items[2].sprite, nullptr);
}

TEST(DrawQueue, AMeshWhoseArraysWentToTheGpuIsStillDrawn) {
    Runtime runtime;
    GameObject::Create("camera")->AddComponent<Camera>();
    auto quad = MeshBuilder::Quad();
    // No render backend is set, so the arrays go at once. The queue then has only the kept counts
    // and bounds to decide by.
    quad->MarkNoLongerReadable();
    ASSERT_FALSE(quad->isReadable());
    GameObject* go = GameObject::Create("road");
    go->transform()->SetPosition({0, 0, 5});
    go->AddComponent<MeshFilter>(quad);
    go->AddComponent<MeshRenderer>(std::make_shared<Material>());
    EXPECT_EQ(DrawQueue::Collect(*Camera::allCameras().front()).size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A field of boxes and glass panes of several layers, with the cull settings a city uses.
class StaticCullingTest : public ::testing::Test {
protected:
    StaticCullingTest() {
        GameObject* eye = GameObject::Create("camera");
        camera_ = eye->AddComponent<Camera>();
        camera_->SetFarClipPlane(400.0f);
        std::array<float, Camera::kLayers> distances{};
        // Layer 12 keeps zero and so reaches to the far plane, which gives the field three
        // different draw distances.
        distances[13] = 60.0f;
        distances[14] = 150.0f;
        camera_->SetLayerCullDistances(distances);
        auto box = MeshBuilder::Box({2, 4, 2});
        auto opaque = std::make_shared<Material>();
        auto glass = std::make_shared<Material>(Shader::Find("Transparent/Diffuse"));
        for (int i = 0; i < 900; ++i) {
            GameObject* go = GameObject::Create("piece");
            // Layers 12, 13 and 14 in turn, in 30 rows of 30 pieces 13 units apart. Piece 31 is on
            // layer 13 at x = (1 - 15) * 13 = -182 and z = -182. Each seventh piece is glass, so
            // both the opaque and the transparent order are exercised.
            go->SetLayer(12 + i % 3);
            go->transform()->SetPosition({(i % 30 - 15) * 13.0f, 0, (i / 30 - 15) * 13.0f});
            go->AddComponent<MeshFilter>(box);
            renderers_.push_back(go->AddComponent<MeshRenderer>(i % 7 == 0 ? glass : opaque));
        }
    }

    void SetStatic(bool promised) {
        for (MeshRenderer* r : renderers_) r->SetStaticCulling(promised);
    }
    // What the camera draws, in order, from each of a ring of poses.
    std::vector<std::vector<std::uint64_t>> Views() const {
        std::vector<std::vector<std::uint64_t>> views;
        for (int pose = 0; pose < 12; ++pose) {
            // The poses circle the field at radius 90 while height, pitch and yaw change.
            // Position, rotation and cull mode are set anew for each pose, so a second call sees
            // the same views whatever the first one left behind.
            camera_->transform()->SetPositionAndRotation(
                {std::cos(pose * 0.5f) * 90.0f, 3.0f + pose, std::sin(pose * 0.5f) * 90.0f},
                Quaternion::Euler(5.0f * (pose % 3), pose * 47.0f, 0));
            camera_->SetLayerCullSpherical(pose % 2 == 0);
            std::vector<std::uint64_t> drawn;
            // The start order identifies the renderer, so comparing these lists catches a missing
            // or extra piece as well as a changed order.
            for (const DrawItem& item : DrawQueue::Collect(*camera_)) drawn.push_back(item.startOrder);
            views.push_back(drawn);
        }
        return views;
    }

    Runtime runtime_;
    Camera* camera_ = nullptr;
    std::vector<MeshRenderer*> renderers_;
};

TEST_F(StaticCullingTest, TheGridDrawsExactlyWhatTestingEveryRendererDraws) {
    // Taken before any renderer is promised static, as the reference for the grid. The size check
    // below keeps two empty results from passing as equal.
    const auto oneByOne = Views();
    ASSERT_GT(oneByOne.front().size(), 5u);
    SetStatic(true);
    EXPECT_EQ(Views(), oneByOne);
    // A cell size that does not divide evenly into the 13 unit spacing, so pieces fall differently
    // across the cells.
    StaticCullingGrid::SetCellSize(37.0f);
    EXPECT_EQ(Views(), oneByOne) << "whatever the cell size";
    // The size is set through a static call and not on the fixture, so it is put back for later
    // tests. The checks above are EXPECTs, which let this line run even when they fail.
    StaticCullingGrid::SetCellSize(StaticCullingGrid::kDefaultCellSize);
}

TEST_F(StaticCullingTest, ARendererLeavesTheGridWhenItStopsDrawing) {
    SetStatic(true);
    const std::size_t members = StaticCullingGrid::size();
    renderers_[0]->SetEnabled(false);
    renderers_[1]->gameObject()->SetActive(false);
    EXPECT_EQ(StaticCullingGrid::size(), members - 2);
    // Renderer 0 comes back while renderer 2 opts out, so the total stays two below the start: 1
    // and 2 are out now.
    renderers_[0]->SetEnabled(true);
    renderers_[2]->SetStaticCulling(false);
    EXPECT_EQ(StaticCullingGrid::size(), members - 2);
    Object::DestroyImmediate(renderers_[3]->gameObject());
    EXPECT_EQ(StaticCullingGrid::size(), members - 3);
}

}  // namespace
}  // namespace engine
