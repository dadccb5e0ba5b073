#pragma once

#include <vector>

#include "engine/core/SceneManager.h"

#include "missions/SpawnPose.h"

namespace city {
class CityLayout;
struct CityWorld;
}  // namespace city
namespace engine {
class Scene;
}

// The city scene "FreeFlight": start-up with the player car, the static city, the chase camera,
// the HUD and its dialogs, the stars, the drive buttons' manager, the traffic, the mission
// lifecycle, which places the car at the nearest spawn spot and starts free driving, and the
// 911 dispatch with its calls. Built in slices: an asynchronous load spreads them over frames.
class FreeFlightScene {
public:
    static constexpr const char* name = "FreeFlight";

    static engine::SceneManager::Slices Slices();

    static std::vector<SpawnPose> SpawnSpots(const city::CityLayout& layout);

private:
    static void AddStartUp();
    static void AddCamera();
    static void AddQuality();
    static void AddStars(const city::CityLayout& layout, const city::CityWorld& world);
    static void AddMissions(const city::CityLayout& layout);
};
