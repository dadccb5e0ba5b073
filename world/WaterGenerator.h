#pragma once

#include "world/CityLayout.h"

namespace city {

// The river from the west edge of the map into the harbour basin in the east, and the trigger
// volumes that cover its water; links each bridge to the volumes it crosses.
class WaterGenerator {
public:
    explicit WaterGenerator(CityLayout& layout) : layout_(layout) {}

    // The river's course and basin; before the terrain, which is carved from them.
    void LayRiver();
    // The volumes and the bridge links; after the roads.
    void MakeVolumes();

private:
    void AddVolume(const engine::Vector3& a, const engine::Vector3& b);
    bool Crosses(const Bridge& bridge, const WaterVolume& volume) const;

    CityLayout& layout_;
};

}  // namespace city
