#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "world/CityLayout.h"

// The drivable surface of a city for tests that do not need the rest of the world: the
// terrain as a triangle mesh over the layout's height grid and the bridge decks, on the
// ground layer.
inline engine::GameObject* BuildCityGround(const city::CityLayout& layout) {
    constexpr int groundLayer = 9;
    const city::HeightGrid& grid = layout.terrain;
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const int n = grid.resolution();
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            const engine::Vector2 at = grid.SamplePosition(i, k);
            mesh->vertices.push_back({at.x, grid.Sample(i, k), at.y});
        }
    }
    for (int k = 0; k + 1 < n; ++k) {
        for (int i = 0; i + 1 < n; ++i) {
            const int v00 = k * n + i, v10 = v00 + 1, v01 = v00 + n, v11 = v01 + 1;
            mesh->triangles.insert(mesh->triangles.end(), {v00, v01, v11, v00, v11, v10});
        }
    }
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(groundLayer);
    ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    for (const city::Bridge& b : layout.bridges) {
        engine::GameObject* deck = engine::GameObject::Create("Deck", ground->transform());
        deck->SetLayer(groundLayer);
        deck->transform()->SetPositionAndRotation(b.center,
                                                  engine::Quaternion::Euler(0.0f, b.yaw, 0.0f));
        deck->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    }
    return ground;
}
