/*
 * Builds the grid behind segment lookups: the constructor sizes the cells, and Insert files each
 * segment under the cells its bounds touch, where Visit later finds it.
 */
#include "world/SegmentIndex.h"

#include <algorithm>
#include <cmath>

namespace city {

// Members initialise in declaration order, so count_ can use the checked cellSize_: size 1010 with
// 50 m cells gives 21 a side.
SegmentIndex::SegmentIndex(engine::Vector2 origin, float size, float cellSize)
    : origin_(origin),
      cellSize_(cellSize > 0.0f ? cellSize : 50.0f),
      count_(std::max(1, static_cast<int>(std::ceil(size / cellSize_)))),
      cells_(static_cast<size_t>(count_) * count_) {}

// Points outside the grid go to the edge cells, for insertions and queries alike, so they can
// still be found.
int SegmentIndex::CellOf(float v, float origin) const {
    return std::clamp(static_cast<int>(std::floor((v - origin) / cellSize_)), 0, count_ - 1);
}

void SegmentIndex::Insert(int owner, const std::vector<engine::Vector3>& polyline) {
    for (size_t s = 0; s + 1 < polyline.size(); ++s) {
        const engine::Vector3& a = polyline[s];
        const engine::Vector3& b = polyline[s + 1];
        const int index = static_cast<int>(entries_.size());
        entries_.push_back({owner, static_cast<int>(s), std::min(a.x, b.x), std::min(a.z, b.z),
                            std::max(a.x, b.x), std::max(a.z, b.z)});
        // Shares its indices with entries_, so both must grow together.
        seen_.push_back(0);
        const int x0 = CellOf(std::min(a.x, b.x), origin_.x),
                  x1 = CellOf(std::max(a.x, b.x), origin_.x);
        const int z0 = CellOf(std::min(a.z, b.z), origin_.y),
                  z1 = CellOf(std::max(a.z, b.z), origin_.y);
        for (int cz = z0; cz <= z1; ++cz) {
            for (int cx = x0; cx <= x1; ++cx)
                cells_[static_cast<size_t>(cz) * count_ + cx].push_back(index);
        }
    }
}

}  // namespace city
