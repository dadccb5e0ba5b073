#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace city {

// The fixed inputs of the city. The game always uses the defaults; tests may shrink the grids
// to make small cities.
struct CityParameters {
    std::uint64_t seed = 0x46726565466C7931ull;
    float groundY = 40.0f;
    float cityHalfSize = 1500.0f;
    // A first run puts the car here; the city keeps a road through it and a spawn spot by it.
    engine::Vector3 defaultPosition{-319.0f, 41.0f, -985.0f};
    // Block sizes between grid roads, metres.
    float minSpacing = 140.0f;
    float maxSpacing = 195.0f;
    // Samples per side of the height grid and cells per side of the ground paint.
    int heightResolution = 257;
    int groundResolution = 1024;
    // Share of inner street segments left out, so the grid is not perfectly regular.
    float streetGapShare = 0.08f;
};

}  // namespace city
