#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace trafficsim {

class LaneGraph;

struct SpawnSpot {
    int lane = -1;
    float along = 0.0f;
    engine::Vector3 position;
    engine::Vector3 direction;  // unit, flat
};

// Places where a car may be put on the road: points along the road lanes, kept clear of the
// junctions at their ends, with a grid to find those within a ring around a point.
class SpawnSpots {
public:
    void Reset(const LaneGraph& graph, float spacing = 30.0f, float endMargin = 20.0f);

    int size() const { return static_cast<int>(spots_.size()); }
    const SpawnSpot& at(int i) const { return spots_[i]; }
    // Indices of the spots between `minDistance` and `maxDistance` of `p` on the ground plane,
    // in a fixed order.
    void Within(const engine::Vector3& p, float minDistance, float maxDistance,
                std::vector<int>& out) const;

private:
    int Cell(float v, float origin, int count) const;

    std::vector<SpawnSpot> spots_;
    float originX_ = 0.0f, originZ_ = 0.0f;
    float cellSize_ = 60.0f;
    int width_ = 0, depth_ = 0;
    std::vector<std::vector<int>> cells_;
};

}  // namespace trafficsim
