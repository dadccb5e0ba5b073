#include "world/CityWorldBuilder.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "world/MarkerBuilder.h"
#include "world/ParkedCarBuilder.h"
#include "world/PropBuilder.h"
#include "world/RoadMeshBuilder.h"
#include "world/SceneryBuilder.h"
#include "world/SignalBuilder.h"
#include "world/TerrainBuilder.h"
#include "world/WaterBuilder.h"

namespace city {

engine::GameObject* CityWorldBuilder::Sun(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Directional Light", parent);
    go->transform()->SetEulerAngles({50.0f, -35.0f, 0.0f});
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetColor({1.0f, 0.96f, 0.88f});
    light->SetIntensity(1.1f);
    return go;
}

void CityWorldBuilder::Sky() {
    engine::RenderSettings::ambientLight = {0.46f, 0.48f, 0.54f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogColor = {0.72f, 0.78f, 0.84f};
    engine::RenderSettings::fogStartDistance = 300.0f;
    engine::RenderSettings::fogEndDistance = 1400.0f;
    engine::RenderSettings::skyZenithColor = {0.30f, 0.50f, 0.82f};
    engine::RenderSettings::skyHorizonColor = {0.72f, 0.78f, 0.84f};
    engine::RenderSettings::skyGroundColor = {0.36f, 0.38f, 0.34f};
}

CityWorld CityWorldBuilder::Build(const CityLayout& layout) {
    CityWorld world;
    world.root = engine::GameObject::Create("City");
    engine::Transform* root = world.root->transform();
    world.terrain = TerrainBuilder::Build(layout, root);
    RoadMeshBuilder(layout).Build(root);
    SceneryBuilder(layout).Build(root);
    const WaterBuilder::Result water = WaterBuilder(layout).Build(root);
    world.waterVolumes = water.volumes;
    world.waterExcepts = water.excepts;
    world.parkedCars = ParkedCarBuilder::Build(layout, root);
    world.signals = SignalBuilder(layout).Build(root);
    PropBuilder(layout, world).Build(root);
    // The objects the game finds by name are roots, like the scene objects they stand for.
    MarkerBuilder(layout, world).Build(nullptr);
    world.sun = Sun(nullptr);
    Sky();
    return world;
}

}  // namespace city
