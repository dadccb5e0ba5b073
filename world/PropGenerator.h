#pragma once

#include <vector>

#include "world/CityLayout.h"
#include "world/CityRandom.h"
#include "world/PropRecords.h"

namespace city {

// Places the street furniture on the finished city: lamps along the avenues and highways,
// hydrants along the streets, advert pylons at some junctions, a landmark in each district,
// barriers beside the goals and benches and bins in the parks, all off the carriageways and
// the water; and the trees of the country beyond the ring highway. It draws from a stream of its
// own, so the rest of the city is the same with or without it.
class PropGenerator {
public:
    PropGenerator(CityLayout& layout, CityRandom random) : layout_(layout), random_(random) {}

    void Generate();

private:
    void Lamps();
    void Hydrants();
    void Signs();
    void Landmarks();
    void Barriers();
    void ParkDetail();
    void CountryTrees();
    // Along a road's centre line every `spacing` m, `offset` m to the side (alternating sides
    // when `alternate`), away from the junctions at its ends.
    void AlongRoad(const Road& road, PropKind kind, float spacing, float offset, bool alternate);
    bool Free(float x, float z, float margin) const;
    void Add(PropKind kind, float x, float z, float yaw, int group = -1);

    CityLayout& layout_;
    CityRandom random_;
};

}  // namespace city
