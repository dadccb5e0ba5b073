#pragma once

#include "world/CityLayout.h"

namespace city {

// Paints what the ground is made of: grass everywhere, dirt on the map's rim and in the dirt
// patches, sand along and under the water, and road surface under roads, junctions and parking
// lots (not under bridges, where the ground is the river's).
class GroundPainter {
public:
    explicit GroundPainter(CityLayout& layout) : layout_(layout) {}

    void Paint(int resolution);

private:
    void PaintRim();
    void PaintDirt();
    void PaintSand();
    void PaintRoads();
    void PaintJunctions();
    void PaintParking();
    // Calls `paint` for every cell whose centre lies in the box (x0, z0)-(x1, z1).
    template <class F>
    void ForCells(float x0, float z0, float x1, float z1, F&& paint);

    CityLayout& layout_;
};

}  // namespace city
