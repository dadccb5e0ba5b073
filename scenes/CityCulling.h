#pragma once

namespace city {
class CityLayout;
struct CityWorld;
}  // namespace city

// Marks the city's street furniture for the distance culling: lamps and advert pylons with the
// scenery's distance, hydrants with a third of it, landmarks with a distance of their own, the
// goals' barriers only in free driving, and each park's benches and bins as one group that
// follows the player car.
class CityCulling {
public:
    CityCulling() = delete;

    static void Attach(const city::CityLayout& layout, const city::CityWorld& world);
};
