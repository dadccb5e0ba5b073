#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace trafficsim {

// A uniform grid over the ground plane that finds lane segments near a point without scanning
// every lane. Cells hold (lane, segment) pairs; a segment spanning several cells is in each.
class LaneIndex {
public:
    struct Entry {
        int lane = 0;
        int segment = 0;
    };

    // The grid covers the lanes' box on the ground plane, widened by a cell.
    void Reset(const std::vector<std::vector<engine::Vector3>>& polylines, float cellSize);
    // Every entry whose cell lies within `radius` of (x, z), each once, in a fixed order.
    void Gather(float x, float z, float radius, std::vector<Entry>& out) const;

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float originX_ = 0.0f, originZ_ = 0.0f;
    float cellSize_ = 40.0f;
    int width_ = 0, depth_ = 0;
    std::vector<std::vector<Entry>> cells_;
    // Stamps, so a segment in several cells is reported once per query.
    mutable std::vector<std::vector<unsigned>> seen_;
    mutable unsigned stamp_ = 0;
};

}  // namespace trafficsim
