#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace city {

// The objects of the static city that other parts of the game attach their components to or
// look up. Every list is indexed like the matching list of the layout (stars by their order,
// waypoints by id, ...).
struct CityWorld {
    engine::GameObject* root = nullptr;     // "City"
    engine::GameObject* terrain = nullptr;  // "Terrain"
    engine::GameObject* sun = nullptr;      // "Directional Light"
    // The water: volumes tagged "WaterTop" (where the water checks go), and under some of them
    // the "WaterExcept" volumes of the bridges that cross them.
    std::vector<engine::GameObject*> waterVolumes;
    std::vector<engine::GameObject*> waterExcepts;
    engine::GameObject* mainStars = nullptr;  // "MainStars", parent of the star triggers
    std::vector<engine::GameObject*> stars;   // "Star1" ... "Star10"
    engine::GameObject* spawnSpots = nullptr;
    std::vector<engine::GameObject*> spawnSpotObjects;
    // "ArrestAllContainers": one child per district ("District0" ...) with its "Center" and its
    // waypoints ("Waypoint17" ...).
    engine::GameObject* waypointNetwork = nullptr;
    std::vector<engine::GameObject*> districtObjects;
    std::vector<engine::GameObject*> districtCenters;
    std::vector<engine::GameObject*> waypointObjects;
    engine::GameObject* goals = nullptr;         // "Goals": "Goal0" ...
    engine::GameObject* courses = nullptr;       // "Courses": "Course0" with "Start", "Gate0" ...
    engine::GameObject* escortRoutes = nullptr;  // "EscortRoutes": "Route0" with "Waypoints" ...
    engine::GameObject* cityCenter = nullptr;    // "CityCenter"
    engine::GameObject* trafficCars = nullptr;   // "TrafficCarsContainer"
    std::vector<engine::GameObject*> parkedCars;
    // The traffic lights, like the layout's signal heads, each with its lamps "Red", "Amber"
    // and "Green".
    std::vector<engine::GameObject*> signals;
    // The street furniture, like the layout's props, and the roots of the parks' groups, like
    // its prop groups.
    std::vector<engine::GameObject*> props;
    std::vector<engine::GameObject*> propGroups;
};

}  // namespace city
