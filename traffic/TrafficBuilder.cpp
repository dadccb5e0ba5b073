/*
 * Sets up a scene's traffic: the spawner with its lane graph and car prefabs, the player link, the
 * suspect's waypoint network and the light lamps. Graph, container, prefabs and pool size are in
 * place before CreatePool runs, and the car count is set after it. A null world is allowed.
 */
#include "traffic/TrafficBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "traffic/ArrestWaypointNetwork.h"
#include "traffic/CityLaneGraph.h"
#include "traffic/TrafficCarModels.h"
#include "traffic/TrafficCarPrefab.h"
#include "traffic/TrafficLightLamps.h"
#include "traffic/TrafficPlayerLink.h"
#include "trafficsim/TrafficSpawner.h"

namespace {

// The suspect's splash when it ends in the water: the world's splash effect under the name
// the traffic car asks for.
void RegisterSplash() {
    // A prefab already registered under this name is kept, so building again does not register it
    // twice.
    if (engine::Resources::HasPrefab("WatterSplash")) return;
    // The world's effect is looked up only when a splash is made, so it may be registered later
    // than this.
    engine::Resources::RegisterPrefab(
        "WatterSplash", [] { return engine::Resources::Instantiate("effects/WaterSplash"); });
}

}  // namespace

trafficsim::TrafficSpawner* TrafficBuilder::Build(const city::CityLayout& layout,
                                                  const city::CityWorld* world, int pool,
                                                  int cars) {
    RegisterSplash();
    engine::GameObject* container = world && world->trafficCars
                                        ? world->trafficCars
                                        : engine::GameObject::Create(containerName);
    engine::GameObject* holder = engine::GameObject::Create(spawnerName);
    holder->transform()->SetPosition(layout.defaultPosition);
    auto* spawner = holder->AddComponent<trafficsim::TrafficSpawner>();
    spawner->SetGraph(CityLaneGraph::Build(layout));
    spawner->container = container->transform();
    for (int style = 0; style < TrafficCarModels::count(); ++style)
        spawner->carPrefabs.push_back(TrafficCarPrefab::Of(style));
    spawner->poolSize = pool;
    spawner->CreatePool();
    spawner->SetCarCount(cars);
    holder->AddComponent<TrafficPlayerLink>()->spawner = spawner;
    if (world) {
        // With a world the network goes onto its existing objects; without one it makes its own,
        // and no lamps are added.
        ArrestWaypointNetwork::Attach(layout, *world);
        auto* lamps = holder->AddComponent<TrafficLightLamps>();
        lamps->spawner = spawner;
        lamps->Attach(layout, *world);
    } else {
        ArrestWaypointNetwork::Build(layout);
    }
    return spawner;
}
