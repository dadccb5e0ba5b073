#pragma once

namespace city {
struct CityWorld;
}

// Puts the player car's water checks on the city's water: WaterTop on every deep-water volume,
// WaterExcept on the bridge and tunnel volumes inside them.
class WaterChecks {
public:
    WaterChecks() = delete;

    static void Attach(const city::CityWorld& world);
};
