#pragma once

#include <functional>
#include <vector>

#include "world/CityLayout.h"
#include "world/CityWorld.h"

namespace city {

// Builds the static world of the city scene "FreeFlight" from its layout: terrain, roads,
// buildings, walls, ramps, water, parked cars, the sun and sky, and the named objects the game
// looks up. Call it from the scene's builder (inside its construction scope). Nothing it makes
// has per-frame callbacks.
class CityWorldBuilder {
public:
    using Step = std::function<void(const CityLayout&, CityWorld&)>;

    static CityWorld Build(const CityLayout& layout);
    // The same build in steps of similar cost, to be run in order, for a load spread over frames.
    static std::vector<Step> Steps();
    // The afternoon sun; the garage is lit by it too.
    static engine::GameObject* Sun(engine::Transform* parent);
};

}  // namespace city
