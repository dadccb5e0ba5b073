#pragma once

#include "engine/core/GameObject.h"
#include "world/CityLayout.h"
#include "world/CityWorld.h"

// The suspect's waypoint network, from the city's waypoints (its junctions, each joined to the
// junctions its roads lead to): the network's components on the world's "ArrestAllContainers",
// its districts, their centres and their waypoints.
class ArrestWaypointNetwork {
public:
    static constexpr const char* objectName = "ArrestAllContainers";

    // On the objects the static world made for the network; returns its root.
    static engine::GameObject* Attach(const city::CityLayout& layout, const city::CityWorld& world);
    // Makes those objects first, for a scene without the static world.
    static engine::GameObject* Build(const city::CityLayout& layout);
};
