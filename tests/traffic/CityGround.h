#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "world/CityLayout.h"
#include "world/TerrainBuilder.h"
#include "world/WorldLayers.h"

// The drivable surface of a city for runs that need nothing else of the world: the terrain's
// collider and the bridge decks, on the ground layer.
inline engine::GameObject* BuildCityGround(const city::CityLayout& layout) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(city::WorldLayers::kGround);
    const engine::Vector2 corner = layout.terrain.origin();
    ground->transform()->SetPosition({corner.x, 0.0f, corner.y});
    ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(
        city::TerrainBuilder::MakeCollisionMesh(layout.terrain));
    for (const city::Bridge& b : layout.bridges) {
        engine::GameObject* deck = engine::GameObject::Create("Deck");
        deck->SetLayer(city::WorldLayers::kGround);
        deck->transform()->SetPositionAndRotation(b.center,
                                                  engine::Quaternion::Euler(0.0f, b.yaw, 0.0f));
        deck->AddComponent<engine::BoxCollider>()->SetSize(b.size);
    }
    return ground;
}
