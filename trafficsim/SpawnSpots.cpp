/*
 * Samples road lanes at regular steps and files the resulting spots in a grid over the x/z plane.
 * Reset rebuilds both the spot list and the grid, so indices handed out by Within are valid only
 * until the next Reset. Within visits the cells around the outer radius and then tests each spot's
 * squared distance.
 */
#include "trafficsim/SpawnSpots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "trafficsim/LaneGraph.h"

namespace trafficsim {

void SpawnSpots::Reset(const LaneGraph& graph, float spacing, float endMargin) {
    spots_.clear();
    // A spacing of 1 m or less, zero and negatives included, falls back to 30 m, so the loop below
    // always advances.
    const float step = spacing > 1.0f ? spacing : 30.0f;
    for (int id = 0; id < graph.laneCount(); ++id) {
        const LaneGraph::Lane& l = graph.lane(id);
        // With a 20 m margin, lanes under 40 m get no spots; a 100 m lane at 30 m spacing gets
        // them at 20, 50 and 80.
        if (l.isConnector() || l.length < 2.0f * endMargin) continue;
        for (float s = endMargin; s <= l.length - endMargin; s += step) {
            const LanePoint p = graph.PointAt(id, s);
            spots_.push_back({id, s, p.position, p.direction});
        }
    }
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (const SpawnSpot& s : spots_) {
        minX = std::min(minX, s.position.x), maxX = std::max(maxX, s.position.x);
        minZ = std::min(minZ, s.position.z), maxZ = std::max(maxZ, s.position.z);
    }
    // Without spots the grid becomes a single empty cell, and Within finds nothing.
    if (spots_.empty()) minX = maxX = minZ = maxZ = 0.0f;
    originX_ = minX;
    originZ_ = minZ;
    width_ = static_cast<int>((maxX - minX) / cellSize_) + 1;
    depth_ = static_cast<int>((maxZ - minZ) / cellSize_) + 1;
    cells_.assign(static_cast<size_t>(width_) * depth_, {});
    for (int i = 0; i < size(); ++i) {
        const int cx = Cell(spots_[i].position.x, originX_, width_);
        const int cz = Cell(spots_[i].position.z, originZ_, depth_);
        cells_[static_cast<size_t>(cz) * width_ + cx].push_back(i);
    }
}

int SpawnSpots::Cell(float v, float origin, int count) const {
    // Clamping sends positions outside the grid to its border cells, so a search ring may reach
    // past the edge.
    return std::clamp(static_cast<int>(std::floor((v - origin) / cellSize_)), 0, count - 1);
}

void SpawnSpots::Within(const engine::Vector3& p, float minDistance, float maxDistance,
                        std::vector<int>& out) const {
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (cells_.empty() || !std::isfinite(p.x) || !std::isfinite(p.z) || !(maxDistance > 0.0f))
        return;
    const int x0 = Cell(p.x - maxDistance, originX_, width_);
    const int x1 = Cell(p.x + maxDistance, originX_, width_);
    const int z0 = Cell(p.z - maxDistance, originZ_, depth_);
    const int z1 = Cell(p.z + maxDistance, originZ_, depth_);
    // A negative minimum counts as zero; squaring it would cut a hole around the point.
    const float lo2 = minDistance > 0.0f ? minDistance * minDistance : 0.0f;
    const float hi2 = maxDistance * maxDistance;
    for (int cz = z0; cz <= z1; ++cz) {
        for (int cx = x0; cx <= x1; ++cx) {
            for (int i : cells_[static_cast<size_t>(cz) * width_ + cx]) {
                const float dx = spots_[i].position.x - p.x, dz = spots_[i].position.z - p.z;
                const float d2 = dx * dx + dz * dz;
                // Both limits are inclusive.
                if (d2 >= lo2 && d2 <= hi2) out.push_back(i);
            }
        }
    }
}

}  // namespace trafficsim
