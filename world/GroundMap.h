#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "world/CityRecords.h"

namespace city {

// What the ground is made of, cell by cell over the whole map: the one source of the terrain's
// splat layers, so the ground lookup of a wheel and the painted terrain never disagree.
class GroundMap {
public:
    GroundMap() = default;
    GroundMap(engine::Vector2 origin, float size, int resolution, GroundLayer fill);
    // The same with its cells, row by row (`resolution` squared of them).
    GroundMap(engine::Vector2 origin, float size, int resolution, std::vector<std::uint8_t> cells);

    int resolution() const { return resolution_; }
    engine::Vector2 origin() const { return origin_; }
    float size() const { return size_; }
    float cellSize() const { return size_ / static_cast<float>(resolution_); }

    GroundLayer Cell(int i, int k) const;
    const std::vector<std::uint8_t>& cells() const { return cells_; }
    void SetCell(int i, int k, GroundLayer layer);
    // The cell under a world point (clamped to the map).
    GroundLayer At(float x, float z) const;
    int CellIndexX(float x) const;
    int CellIndexZ(float z) const;
    // World x, z of the centre of cell (i, k).
    engine::Vector2 CellCenter(int i, int k) const;

private:
    engine::Vector2 origin_;
    float size_ = 1.0f;
    int resolution_ = 1;
    std::vector<std::uint8_t> cells_ = std::vector<std::uint8_t>(1, 0);
};

}  // namespace city
