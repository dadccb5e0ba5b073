#pragma once

#include "world/CityLayout.h"

namespace city {

// The shape of the ground before it is sampled into the height grid: the flat street level, a
// raised rim at the map's edge, the hill, and the river valley with its banks.
class TerrainShape {
public:
    explicit TerrainShape(const CityLayout& layout) : layout_(layout) {}

    float Height(float x, float z) const;
    // Samples the shape into the layout's height grid.
    static void Fill(CityLayout& layout, int resolution);

private:
    float WaterProfile(float ground, float waterDistance) const;

    const CityLayout& layout_;
};

}  // namespace city
