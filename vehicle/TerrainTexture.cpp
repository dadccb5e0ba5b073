#include "vehicle/TerrainTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Terrain.h"

namespace {

// A layer's number fits the byte it is kept in: later layers of a terrain with hundreds never
// answer.
constexpr int kMaxLayers = 256;

std::uint8_t DominantLayer(const engine::AlphamapArray& row, int x, int layers) {
    for (int layer = 0; layer < std::min(layers, kMaxLayers); ++layer) {
        if (row.at(0, x, layer) > 0.5f) return static_cast<std::uint8_t>(layer);
    }
    return 0;
}

}  // namespace

TerrainTexture::TerrainTexture(const engine::Terrain* terrain) {
    const engine::TerrainData* data = terrain ? terrain->terrainData().get() : nullptr;
    if (!data) return;
    terrainPos = terrain->GetPosition();
    terrainSize = data->size();
    alphamapWidth = data->alphamapWidth();
    alphamapHeight = data->alphamapHeight();
    mNumTextures = data->alphamapLayers();
    splatmapData.reserve(static_cast<std::size_t>(alphamapWidth) * alphamapHeight);
    for (int z = 0; z < alphamapHeight; ++z) {
        const engine::AlphamapArray row = data->GetAlphamaps(0, z, alphamapWidth, 1);
        for (int x = 0; x < alphamapWidth; ++x)
            splatmapData.push_back(DominantLayer(row, x, mNumTextures));
    }
}

int TerrainTexture::Cell(float offset, float size, int cells) {
    if (size <= 0.0f) return -1;
    // Truncation towards zero, as a cast does; checked as a float first, because a point far off
    // the terrain (or a NaN) would not fit an int.
    const float cell = offset / size * static_cast<float>(cells);
    if (!(cell > -1.0f && cell < static_cast<float>(cells))) return -1;
    return static_cast<int>(cell);
}

int TerrainTexture::GetTextureID(const engine::Vector3& position) const {
    if (mNumTextures <= 0) return 0;
    const int x = Cell(position.x - terrainPos.x, terrainSize.x, alphamapWidth);
    const int z = Cell(position.z - terrainPos.z, terrainSize.z, alphamapHeight);
    if (x < 0 || z < 0) return 0;
    return splatmapData[static_cast<std::size_t>(z) * alphamapWidth + x];
}
