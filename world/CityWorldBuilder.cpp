/*
 * Turns a city layout into scene objects through an ordered list of steps that fill one CityWorld.
 * Build runs them all in one go, while a caller of Steps can spread them over frames. The order
 * matters: the first step creates the root that later ones attach to, and the prop and marker
 * builders come last, when the world they are given already holds the earlier objects.
 */
#include "world/CityWorldBuilder.h"

#include <memory>
#include <optional>

#include "engine/render/Light.h"
#include "engine/render/StaticCullingGrid.h"
#include "world/CitySky.h"
#include "world/MarkerBuilder.h"
#include "world/ParkedCarBuilder.h"
#include "world/PropBuilder.h"
#include "world/RoadMeshBuilder.h"
#include "world/SceneryBuilder.h"
#include "world/SignalBuilder.h"
#include "world/TerrainBuilder.h"
#include "world/WaterBuilder.h"
#include "world/WorldLayers.h"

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

CityWorld CityWorldBuilder::Build(const CityLayout& layout) {
    CityWorld world;
    for (const Step& step : Steps()) step(layout, world);
    return world;
}

// The road steps share one builder through the captured pointer, so they must run in this order
// and with the same layout. Each call makes its own slot, so two lists do not interfere.
std::vector<CityWorldBuilder::Step> CityWorldBuilder::Steps() {
    // The roads cost more than any other step: a load spread over frames gives them three.
    auto roads = std::make_shared<std::optional<RoadMeshBuilder>>();
    return {
        [](const CityLayout& layout, CityWorld& world) {
            // Cameras cull the static city a cell of its largest scenery batches at a time.
            engine::StaticCullingGrid::SetCellSize(
                SceneryBuilder::BatchCellOf(WorldLayers::kLarge));
            world.root = engine::GameObject::Create("City");
            world.terrain = TerrainBuilder::Build(layout, world.root->transform());
        },
        [roads](const CityLayout& layout, CityWorld&) {
            // With 7 roads the split falls at 3, giving 0 to 3 here and 3 to 7 in the next step;
            // both halves compute it alike, so their ranges meet.
            roads->emplace(layout).AddRoads(0, layout.roads.size() / 2);
        },
        [roads](const CityLayout& layout, CityWorld&) {
            (*roads)->AddRoads(layout.roads.size() / 2, layout.roads.size());
        },
        [roads](const CityLayout&, CityWorld& world) {
            (*roads)->Finish(world.root->transform());
            // The steps keep the shared slot alive, so the builder is dropped here instead of
            // lasting as long as the list.
            roads->reset();
        },
        [](const CityLayout& layout, CityWorld& world) {
            SceneryBuilder(layout).Build(world.root->transform());
        },
        [](const CityLayout& layout, CityWorld& world) {
            engine::Transform* root = world.root->transform();
            const WaterBuilder::Result water = WaterBuilder(layout).Build(root);
            world.waterVolumes = water.volumes;
            world.waterExcepts = water.excepts;
            world.parkedCars = ParkedCarBuilder::Build(layout, root);
            world.signals = SignalBuilder(layout).Build(root);
        },
        [](const CityLayout& layout, CityWorld& world) {
            PropBuilder(layout, world).Build(world.root->transform());
            // The objects the game finds by name are roots, like the scene objects they stand for.
            MarkerBuilder(layout, world).Build(nullptr);
            world.sun = Sun(nullptr);
            world.sun->AddComponent<CitySky>();
        },
    };
}

}  // namespace city
