/*
 * Checks how a mesh renderer resolves its materials, mesh and bounds, and how a terrain turns a
 * world position into a height. The renderer tests go from shared state to per-renderer state, and
 * from an empty renderer to one with a mesh. The terrain test places its object away from the
 * origin so that a missing offset would show.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Terrain.h"

namespace engine {
namespace {

TEST(Renderer, SharedMaterialsAreSharedUntilARendererAsksForItsOwn) {
    Runtime runtime;
    auto paint = std::make_shared<Material>();
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(paint);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(paint);
    a->sharedMaterial()->SetColor(Color::red());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red());

    // The first material() call gives this renderer its own copy; b and paint must not see later
    // edits to it.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, paint);
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    own->SetColor(Color::blue());
    EXPECT_EQ(paint->color(), Color::red());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red());
}

TEST(Renderer, SubMeshesBeyondTheMaterialsReuseTheLastOne) {
    Runtime runtime;
    GameObject* go = GameObject::Create("car body");
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->materialFor(0), nullptr);
    auto body = std::make_shared<Material>(), glass = std::make_shared<Material>();
    renderer->SetSharedMaterials({body, glass});
    EXPECT_EQ(renderer->materialFor(0), body.get());
    // Index 3 is past the two materials, so it falls back to index 1, the last.
    EXPECT_EQ(renderer->materialFor(3), glass.get());
    EXPECT_EQ(renderer->mesh(), nullptr);
    // The filter arrives after the renderer, which must still find it. A box 2 wide centred at x =
    // 10 starts at 9.
    go->AddComponent<MeshFilter>(MeshBuilder::Box({2, 2, 2}));
    go->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(renderer->bounds().min().x, 9.0f, 1e-5f);
}

TEST(Terrain, SampleHeightUsesTheTerrainOrigin) {
    Runtime runtime;
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(2);
    data->SetSize({100, 10, 100});
    data->SetHeights(0, 0, 2, 2, {0, 1, 0, 1});  // rising along +x
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition({-50, 5, 200});
    auto* terrain = go->AddComponent<Terrain>(data);
    EXPECT_EQ(Terrain::activeTerrain(), terrain);
    // World x = 0 is 50 m into the 100 m tile, so half of the 10 m height: 5. The terrain's own y
    // of 5 is not added, or this would be 10.
    EXPECT_NEAR(terrain->SampleHeight({0, 0, 250}), 5.0f, 1e-4f);
    EXPECT_NEAR(terrain->SampleHeight({-500, 0, 250}), 0.0f, 1e-4f);  // clamped at the edge
    go->SetActive(false);
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

}  // namespace
}  // namespace engine
