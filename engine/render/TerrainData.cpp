/*
 * Keeps the terrain's two sample grids and reads them back filtered or quantised. Each grid is one
 * flat row-major vector, with the splat map adding the layer as its fastest index, so a change of
 * resolution or layer count rebuilds the vector. Block writes check the whole block first and then
 * copy it, so a refused call leaves the grid as it was. Accepted changes to the shape or paint
 * draw a new number from the shared version counter, which a renderer can compare with the one it
 * last saw.
 */
#include "engine/render/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

// Allocates both grids at their default resolutions. With no layers yet the splat map is empty,
// and it gains its texels once SetTerrainLayers changes the layer count.
TerrainData::TerrainData() {
    SetHeightmapResolution(heightmapResolution_);
    ResetAlphamaps();
}

void TerrainData::SetHeightmapResolution(int resolution) {
    // At least 2 samples a side keeps resolution - 1 above zero, which GetInterpolatedNormal
    // divides by.
    heightmapResolution_ = std::clamp(resolution, 2, 4097);
    heights_.assign(static_cast<size_t>(heightmapResolution_) * heightmapResolution_, 0.0f);
    heightsVersion_ = NextVersion();
}

void TerrainData::SetSize(const Vector3& size) {
    // x and z must be above zero because the normal divides by distances made from them; y may be
    // 0, which gives a flat terrain.
    if (!size.isFinite() || size.x <= 0 || size.z <= 0 || size.y < 0) {
        Debug::LogError("TerrainData.size: refused a size that is not positive and finite");
        return;
    }
    size_ = size;
    heightsVersion_ = NextVersion();
}

float TerrainData::GetHeight01(int x, int z) const {
    x = std::clamp(x, 0, heightmapResolution_ - 1);
    z = std::clamp(z, 0, heightmapResolution_ - 1);
    return heights_[static_cast<size_t>(z) * heightmapResolution_ + x];
}

bool TerrainData::SetHeights(int xBase, int zBase, int width, int height,
                             const std::vector<float>& heights) {
    const bool fits = xBase >= 0 && zBase >= 0 && width > 0 && height > 0 &&
                      xBase + width <= heightmapResolution_ &&
                      zBase + height <= heightmapResolution_ &&
                      heights.size() == static_cast<size_t>(width) * height;
    if (!fits) {
        Debug::LogError("TerrainData.SetHeights: block does not fit the " +
                        std::to_string(heightmapResolution_) + " grid, refused");
        return false;
    }
    for (int z = 0; z < height; ++z) {
        for (int x = 0; x < width; ++x) {
            const float h = heights[static_cast<size_t>(z) * width + x];
            // A height that is not finite is stored as 0, so it can't spread through the
            // interpolation.
            heights_[static_cast<size_t>(zBase + z) * heightmapResolution_ + xBase + x] =
                std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
        }
    }
    heightsVersion_ = NextVersion();
    return true;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) return 0.0f;
    // Maps 0..1 onto the spans between samples, not onto the samples: at resolution 33, u = 0.26
    // gives 8.32, so sample 8 and tx = 0.32. At u = 1, x0 is 32 and GetHeight01 clamps x0 + 1 back
    // to 32.
    const float fx = std::clamp(u, 0.0f, 1.0f) * (heightmapResolution_ - 1);
    const float fz = std::clamp(v, 0.0f, 1.0f) * (heightmapResolution_ - 1);
    const int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
    const float tx = fx - x0, tz = fz - z0;
    const float a = Mathf::LerpUnclamped(GetHeight01(x0, z0), GetHeight01(x0 + 1, z0), tx);
    const float b = Mathf::LerpUnclamped(GetHeight01(x0, z0 + 1), GetHeight01(x0 + 1, z0 + 1), tx);
    return Mathf::LerpUnclamped(a, b, tz) * size_.y;
}

// Takes the height difference between the samples one step to either side on each axis and turns
// the two slopes into an upward vector. At the default size and resolution, dx is 100 / 32 * 2 =
// 6.25 m. If u or v is not finite the heights all read 0 and the normal points straight up.
Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    const float du = 1.0f / (heightmapResolution_ - 1);
    const float dx = size_.x * du * 2.0f;
    const float dz = size_.z * du * 2.0f;
    const float hx = GetInterpolatedHeight(u + du, v) - GetInterpolatedHeight(u - du, v);
    const float hz = GetInterpolatedHeight(u, v + du) - GetInterpolatedHeight(u, v - du);
    return Vector3(-hx / dx, 1.0f, -hz / dz).normalized();
}

void TerrainData::SetTerrainLayers(std::vector<TerrainLayer> layers) {
    const bool countChanged = layers.size() != layers_.size();
    layers_ = std::move(layers);
    // Must follow the move: ResetAlphamaps sizes the map and strides through it by the new
    // layers_.size(). With an equal count the painted weights stay and apply to the new layers by
    // position.
    if (countChanged) ResetAlphamaps();
    alphamapVersion_ = NextVersion();
}

void TerrainData::SetAlphamapResolution(int resolution) {
    alphamapResolution_ = std::clamp(resolution, 1, 4096);
    ResetAlphamaps();
}

void TerrainData::ResetAlphamaps() {
    alphamaps_.assign(static_cast<std::size_t>(alphamapResolution_) * alphamapResolution_ * layers_.size(), 0);
    if (alphamapLayers() > 0) {
        for (int z = 0; z < alphamapResolution_; ++z) {
            // Full weight on layer 0 keeps each texel's weights summing to 1.
            for (int x = 0; x < alphamapResolution_; ++x) alphamaps_[AlphaIndex(x, z, 0)] = 255;
        }
    }
    alphamapVersion_ = NextVersion();
}

namespace {

// A weight in steps of 1/255, rounded; what is not a finite number weighs nothing.
std::uint8_t Quantised(float w) {
    // Tested before the upper bound, so positive infinity also weighs 0 and not 255.
    if (!std::isfinite(w) || w <= 0.0f) return 0;
    if (w >= 1.0f) return 255;
    // Adding 0.5 makes the truncating cast round: 0.5 becomes 128.0 and is stored as 128.
    return static_cast<std::uint8_t>(w * 255.0f + 0.5f);
}

}  // namespace

AlphamapArray TerrainData::GetAlphamaps(int x, int z, int width, int height) const {
    // The start may equal the resolution, which leaves a width of 0 and an empty block. On a 16
    // map, x = 14 with width 4 returns 2 columns.
    x = std::clamp(x, 0, alphamapResolution_);
    z = std::clamp(z, 0, alphamapResolution_);
    width = std::clamp(width, 0, alphamapResolution_ - x);
    height = std::clamp(height, 0, alphamapResolution_ - z);
    AlphamapArray out(height, width, alphamapLayers());
    const int layers = alphamapLayers();
    for (int j = 0; j < height; ++j) {
        // Layers lie together within a texel and texels together within a row, so one pointer can
        // walk the row without recomputing the index.
        const std::uint8_t* row = alphamaps_.data() + AlphaIndex(x, z + j, 0);
        for (int i = 0; i < width; ++i) {
            for (int l = 0; l < layers; ++l) out.at(j, i, l) = *row++ / 255.0f;
        }
    }
    return out;
}

bool TerrainData::SetAlphamaps(int x, int z, const AlphamapArray& weights) {
    const bool fits = x >= 0 && z >= 0 && x + weights.width() <= alphamapResolution_ &&
                      z + weights.height() <= alphamapResolution_ &&
                      weights.layers() == alphamapLayers();
    if (!fits) {
        Debug::LogError("TerrainData.SetAlphamaps: block does not fit the " +
                        std::to_string(alphamapResolution_) + " map with " +
                        std::to_string(alphamapLayers()) + " layers, refused");
        return false;
    }
    const int layers = alphamapLayers();
    for (int j = 0; j < weights.height(); ++j) {
        std::uint8_t* row = alphamaps_.data() + AlphaIndex(x, z + j, 0);
        for (int i = 0; i < weights.width(); ++i) {
            // Weights are stored as given, without scaling their sum to 1; a reader that needs a
            // true blend divides by the total, as TerrainTiles::Bake does.
            for (int l = 0; l < layers; ++l) *row++ = Quantised(weights.at(j, i, l));
        }
    }
    alphamapVersion_ = NextVersion();
    return true;
}

float TerrainData::GetAlphamap(int x, int z, int layer) const {
    // A layer out of range weighs nothing; clamping it like the coordinates would report another
    // layer's weight.
    if (layer < 0 || layer >= alphamapLayers()) return 0.0f;
    x = std::clamp(x, 0, alphamapResolution_ - 1);
    z = std::clamp(z, 0, alphamapResolution_ - 1);
    return alphamaps_[AlphaIndex(x, z, layer)] / 255.0f;
}

}  // namespace engine
