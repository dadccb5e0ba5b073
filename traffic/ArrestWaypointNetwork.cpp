/*
 * Turns the districts and waypoints of a city layout into linked components on game objects.
 * Attach puts a container on each usable district object and a waypoint component on each of its
 * waypoint objects, then Connect joins those by waypoint id. Build only creates the bare objects
 * and hands them to Attach, so both ways share the same wiring. Null entries in the lists stand
 * for objects or components that do not exist and are passed over.
 */
#include "traffic/ArrestWaypointNetwork.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "traffic/AITargetAllContainer.h"
#include "traffic/AITargetCenter.h"
#include "traffic/AITargetContainer.h"
#include "traffic/AITargetOne.h"

namespace {

engine::GameObject* Place(const std::string& name, engine::Transform* parent,
                          const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go;
}

// Runs once all components exist, because a connection may lead to a higher id or into another
// district. The list has one entry for each layout waypoint, null where no component was made.
void Connect(const city::CityLayout& layout, const std::vector<AITargetOne*>& byId) {
    for (size_t id = 0; id < byId.size(); ++id) {
        if (!byId[id]) continue;
        for (int next : layout.waypoints[id].connections) {
            if (next >= 0 && next < static_cast<int>(byId.size()) && byId[next])
                byId[id]->allConnections.emplace_back(byId[next]);
        }
        // Counted after filtering, so a draw among the first nbConnections stays within the list:
        // connections 3, -1 and 8, where 8 has no component, leave a count of 1.
        byId[id]->nbConnections = static_cast<int>(byId[id]->allConnections.size());
        if (byId[id]->nbConnections == 0)
            engine::Debug::LogWarning("ArrestWaypointNetwork: waypoint " + std::to_string(id) +
                                      " has no connection");
    }
}

}  // namespace

engine::GameObject* ArrestWaypointNetwork::Attach(const city::CityLayout& layout,
                                                  const city::CityWorld& world) {
    // Build sets the root before it calls back here, so the two do not keep calling each other.
    if (!world.waypointNetwork) return Build(layout);
    auto* all = world.waypointNetwork->AddComponent<AITargetAllContainer>();
    std::vector<AITargetOne*> byId(layout.waypoints.size(), nullptr);
    // Districts pair with their objects and centres by position in the lists, not by the
    // district's id.
    for (size_t i = 0; i < layout.districts.size() && i < world.districtObjects.size(); ++i) {
        const city::District& d = layout.districts[i];
        // A district without waypoints would send a chase nowhere.
        if (d.waypoints.empty() || !world.districtObjects[i]) continue;
        auto* container = world.districtObjects[i]->AddComponent<AITargetContainer>();
        if (i < world.districtCenters.size() && world.districtCenters[i]) {
            world.districtCenters[i]->AddComponent<AITargetCenter>()->zoneSize = d.zoneSize;
            container->Center = world.districtCenters[i]->transform();
        }
        for (int id : d.waypoints) {
            if (id < 0 || id >= static_cast<int>(world.waypointObjects.size()) ||
                !world.waypointObjects[id])
                continue;
            byId[id] = world.waypointObjects[id]->AddComponent<AITargetOne>();
            container->waypoints.emplace_back(world.waypointObjects[id]->transform());
        }
        all->AllContainers.emplace_back(container);
    }
    Connect(layout, byId);
    return world.waypointNetwork;
}

engine::GameObject* ArrestWaypointNetwork::Build(const city::CityLayout& layout) {
    city::CityWorld world;
    world.waypointNetwork = engine::GameObject::Create(objectName);
    // A waypoint that no district lists keeps its null slot; it gets no component, and Connect
    // drops the links that lead to it.
    world.waypointObjects.assign(layout.waypoints.size(), nullptr);
    for (const city::District& d : layout.districts) {
        engine::GameObject* zone = engine::GameObject::Create("District" + std::to_string(d.id),
                                                              world.waypointNetwork->transform());
        world.districtObjects.push_back(zone);
        // Object and centre are added in the same pass, which keeps their indices equal to the
        // district's index as Attach expects.
        world.districtCenters.push_back(Place("Center", zone->transform(), d.center));
        for (int w : d.waypoints) {
            if (w >= 0 && w < static_cast<int>(layout.waypoints.size()))
                world.waypointObjects[w] = Place("Waypoint" + std::to_string(w), zone->transform(),
                                                 layout.waypoints[w].position);
        }
    }
    return Attach(layout, world);
}
