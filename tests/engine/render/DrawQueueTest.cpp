#include "engine/render/DrawQueue.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(DrawQueue, OpaqueNearestFirstThenTransparentBySortingOrderAndFarthestFirst) {
    Runtime runtime;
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
    make("far wall", 10, opaque);
    make("near glass", 5, glass);
    make("near wall", 5, opaque);
    make("far glass", 20, glass);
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
    EXPECT_NE(items[2].sprite, nullptr);
}

}  // namespace
}  // namespace engine
