/*
 * Buckets lane segments into square cells of the x/z plane and answers radius queries from those
 * cells. Reset builds the grid from the polylines and sizes one mark per point; Gather walks the
 * cells around a point and uses the marks to skip a segment it has already reported. The marks
 * change inside a const query, so two queries on one index must not run at the same time.
 */
#include "trafficsim/LaneIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trafficsim {

void LaneIndex::Reset(const std::vector<std::vector<engine::Vector3>>& polylines, float cellSize) {
    cellSize_ = cellSize > 0.0f ? cellSize : 40.0f;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (const auto& line : polylines) {
        for (const engine::Vector3& p : line) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    }
    // With no points the bounds are still inverted; collapsing them to the origin gives a small
    // empty grid instead of an absurd size.
    if (minX > maxX) minX = maxX = minZ = maxZ = 0.0f;
    originX_ = minX - cellSize_;
    originZ_ = minZ - cellSize_;
    // Lanes from 0 to 100 with 40 m cells start the grid at -40 and get 3 + 2 = 5 cells, leaving a
    // spare one on either side.
    width_ = static_cast<int>((maxX - originX_) / cellSize_) + 2;
    depth_ = static_cast<int>((maxZ - originZ_) / cellSize_) + 2;
    cells_.assign(static_cast<size_t>(width_) * depth_, {});
    seen_.assign(polylines.size(), {});
    for (size_t l = 0; l < polylines.size(); ++l) {
        const auto& line = polylines[l];
        seen_[l].assign(line.size(), 0u);
        for (size_t s = 0; s + 1 < line.size(); ++s) {
            const engine::Vector3& a = line[s];
            const engine::Vector3& b = line[s + 1];
            const int x0 = CellX(std::min(a.x, b.x)), x1 = CellX(std::max(a.x, b.x));
            const int z0 = CellZ(std::min(a.z, b.z)), z1 = CellZ(std::max(a.z, b.z));
            // The segment's whole bounding box is filled, so a diagonal one also sits in cells it
            // never touches; Gather returns candidates, not measured hits.
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    cells_[static_cast<size_t>(z) * width_ + x].push_back(
                        {static_cast<int>(l), static_cast<int>(s)});
                }
            }
        }
    }
    stamp_ = 0;
}

int LaneIndex::CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - originX_) / cellSize_)), 0, width_ - 1);
}

int LaneIndex::CellZ(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - originZ_) / cellSize_)), 0, depth_ - 1);
}

void LaneIndex::Gather(float x, float z, float radius, std::vector<Entry>& out) const {
    if (cells_.empty() || !std::isfinite(x) || !std::isfinite(z)) return;
    // Zero is the value of a fresh mark, so when the counter wraps the marks are cleared and
    // counting restarts at 1.
    if (++stamp_ == 0) {
        for (auto& lane : seen_) std::fill(lane.begin(), lane.end(), 0u);
        stamp_ = 1;
    }
    const float r = std::max(radius, 0.0f);
    const int x0 = CellX(x - r), x1 = CellX(x + r), z0 = CellZ(z - r), z1 = CellZ(z + r);
    for (int cz = z0; cz <= z1; ++cz) {
        for (int cx = x0; cx <= x1; ++cx) {
            for (const Entry& e : cells_[static_cast<size_t>(cz) * width_ + cx]) {
                unsigned& mark = seen_[e.lane][e.segment];
                if (mark == stamp_) continue;
                mark = stamp_;
                out.push_back(e);
            }
        }
    }
}

}  // namespace trafficsim
