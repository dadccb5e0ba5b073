/*
 * Builds a small city of boxes, merges it into static batches and checks what each batch holds.
 * Pieces are grouped by material, layer and 100-unit cell, and the batches come back in the order
 * their first piece was met. The city stands at x = 1000, so the bounds also prove that the
 * parent's offset survives the merge.
 */
#include "engine/render/StaticBatchingUtility.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

TEST(StaticBatchingUtility, MergesByMaterialLayerAndCellAndHidesTheOriginals) {
    Runtime runtime;
    GameObject* city = GameObject::Create("city");
    city->transform()->SetPosition({1000, 0, 0});
    auto brick = std::make_shared<Material>(), glass = std::make_shared<Material>();
    auto box = MeshBuilder::Box();
    std::vector<MeshRenderer*> originals;
    const struct {
        Vector3 local;
        std::shared_ptr<Material> material;
        int layer;
    } pieces[] = {
        {{0, 0, 0}, brick, 0},   {{10, 0, 0}, brick, 0},  {{20, 0, 5}, glass, 0},
        {{30, 0, 0}, brick, 13}, {{250, 0, 0}, brick, 0},
    };
    for (const auto& p : pieces) {
        GameObject* go = GameObject::Create("piece", city->transform());
        go->SetLayer(p.layer);
        go->transform()->SetLocalPosition(p.local);
        go->AddComponent<MeshFilter>(box);
        originals.push_back(go->AddComponent<MeshRenderer>(p.material));
    }
    // A two-material piece lands in two batches.
    auto split = MeshBuilder::Combine(
        {{box, 0, Matrix4x4::identity()},
         {box, 0, Matrix4x4::TRS({0, 2, 0}, Quaternion::identity(), Vector3::one())}},
        false);
    GameObject* tower = GameObject::Create("tower", city->transform());
    tower->transform()->SetLocalPosition({40, 0, 0});
    tower->AddComponent<MeshFilter>(split);
    originals.push_back(tower->AddComponent<MeshRenderer>());
    // Materials pair with submeshes by index: the lower box is brick, the one raised by 2 is
    // glass.
    originals.back()->SetSharedMaterials({brick, glass});

    const std::vector<GameObject*> batches = StaticBatchingUtility::Combine(city, 100.0f);
    // brick layer 0 near cell (3 pieces incl. the tower's lower half), glass (2), brick layer
    // 13, brick layer 0 in the far cell.
    ASSERT_EQ(batches.size(), 4u);
    for (MeshRenderer* r : originals) EXPECT_FALSE(r->enabled());
    const auto* nearBrick = batches[0]->GetComponent<MeshRenderer>();
    EXPECT_EQ(nearBrick->sharedMaterial(), brick);
    // A box has 24 vertices, 4 for each of 6 faces. The tower's mesh has 48, so this total shows
    // that only its brick half was copied here.
    EXPECT_EQ(nearBrick->mesh()->vertexCount(), 3 * 24);
    EXPECT_NEAR(nearBrick->bounds().min().x, 999.5f, 1e-3f);
    // The tower stands at 1000 + 40 and its box reaches 0.5 further.
    EXPECT_NEAR(nearBrick->bounds().max().x, 1040.5f, 1e-3f);
    EXPECT_EQ(batches[1]->GetComponent<MeshRenderer>()->sharedMaterial(), glass);
    EXPECT_NEAR(batches[1]->GetComponent<MeshRenderer>()->bounds().max().y, 2.5f, 1e-3f);
    EXPECT_EQ(batches[2]->layer(), 13);
    EXPECT_NEAR(batches[3]->GetComponent<MeshRenderer>()->bounds().center.x, 1250.0f, 1e-3f);
    // The six disabled originals no longer count, which leaves one renderer per batch.
    EXPECT_EQ(Renderer::all().size(), 4u);
}

}  // namespace
}  // namespace engine
