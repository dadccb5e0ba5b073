#pragma once

#include "world/CityLayout.h"
#include "world/CityWorld.h"

namespace trafficsim {
class TrafficSpawner;
}

// The city's traffic, put into the "FreeFlight" scene by its builder after the static world: the
// pooled cars under the world's "TrafficCarsContainer", the spawner "TrafficSpawner" that follows
// the player, the suspect's waypoint network on the world's "ArrestAllContainers", and the signal
// heads' lamps. Without a world (tests) it makes the container and the network objects itself.
class TrafficBuilder {
public:
    static constexpr const char* containerName = "TrafficCarsContainer";
    static constexpr const char* spawnerName = "TrafficSpawner";
    // Enough cars for the densest quality setting; the spawner keeps `carCount` of them out.
    static constexpr int poolSize = 24;
    static constexpr int carCount = 8;

    static trafficsim::TrafficSpawner* Build(const city::CityLayout& layout,
                                             const city::CityWorld* world, int pool = poolSize,
                                             int cars = carCount);
};
