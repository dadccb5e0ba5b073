/*
 * Square grid of ground layers, one byte per cell, stored row by row so that cell (i, k) sits at k
 * * resolution_ + i. World points become cell indices through the origin and cell size. Reads
 * clamp to the nearest edge cell, while writes outside the grid are dropped.
 */
#include "world/GroundMap.h"

#include <algorithm>
#include <cmath>

namespace city {

GroundMap::GroundMap(engine::Vector2 origin, float size, int resolution, GroundLayer fill)
    : origin_(origin),
      size_(size > 0.0f ? size : 1.0f),
      resolution_(std::max(resolution, 1)),
      cells_(static_cast<size_t>(resolution_) * resolution_, static_cast<std::uint8_t>(fill)) {}

GroundMap::GroundMap(engine::Vector2 origin, float size, int resolution, std::vector<std::uint8_t> cells)
    : GroundMap(origin, size, resolution, GroundLayer::Grass) {
    // A list of the wrong length is ignored and the grass fill stays, so cells_ always has
    // resolution_ squared entries.
    if (cells.size() == cells_.size()) cells_ = std::move(cells);
}

GroundLayer GroundMap::Cell(int i, int k) const {
    i = std::clamp(i, 0, resolution_ - 1);
    k = std::clamp(k, 0, resolution_ - 1);
    return static_cast<GroundLayer>(cells_[static_cast<size_t>(k) * resolution_ + i]);
}

void GroundMap::SetCell(int i, int k, GroundLayer layer) {
    if (i < 0 || k < 0 || i >= resolution_ || k >= resolution_) return;
    cells_[static_cast<size_t>(k) * resolution_ + i] = static_cast<std::uint8_t>(layer);
}

int GroundMap::CellIndexX(float x) const {
    // With origin -10 and 4 m cells, x = 3 gives floor(13 / 4) = 3, the cell from 2 to 6.
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cellSize())), 0,
                      resolution_ - 1);
}

int GroundMap::CellIndexZ(float z) const {
    return std::clamp(static_cast<int>(std::floor((z - origin_.y) / cellSize())), 0,
                      resolution_ - 1);
}

GroundLayer GroundMap::At(float x, float z) const {
    return Cell(CellIndexX(x), CellIndexZ(z));
}

engine::Vector2 GroundMap::CellCenter(int i, int k) const {
    return {origin_.x + (i + 0.5f) * cellSize(), origin_.y + (k + 0.5f) * cellSize()};
}

}  // namespace city
