#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Terrain;
}

// Which ground layer of the city's terrain lies under a point, for the tyres' grip. The splat
// map is read once, a row at a time, so a lookup costs no more than an index; only each cell's
// answer is kept, in a byte (1 MB for the city, where a copy of its weights took 16 MB).
class TerrainTexture {
public:
    // With no terrain every lookup reports layer 0.
    explicit TerrainTexture(const engine::Terrain* terrain);

    // The first layer whose weight in the cell under `position` exceeds one half; 0 when none
    // does, and for a point off the terrain.
    int GetTextureID(const engine::Vector3& position) const;

    engine::Vector3 terrainPos;
    engine::Vector3 terrainSize;  // m
    int alphamapWidth = 0;
    int alphamapHeight = 0;
    int mNumTextures = 0;
    // Each cell's answer, row by row (z, then x).
    std::vector<std::uint8_t> splatmapData;

private:
    // The cell along one axis, or -1 outside 0..cells-1.
    static int Cell(float offset, float size, int cells);
};
