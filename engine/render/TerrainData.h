#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/AlphamapArray.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/TreeInstance.h"

namespace engine {

// A terrain's shape and ground paint: a square grid of normalised heights (0..1, scaled by
// size.y) over size.x by size.z metres, and splat weights per layer over an alphamap grid.
// Heights are indexed [z][x] like the splat map; x grows along +x, z along +z.
class TerrainData {
public:
    TerrainData();

    int heightmapResolution() const { return heightmapResolution_; }
    // Resolution 2..4097; the heights are reset to 0.
    void SetHeightmapResolution(int resolution);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    // Normalised height of sample (x, z); coordinates are clamped to the grid.
    float GetHeight01(int x, int z) const;
    // World height (metres above the terrain's origin) of sample (x, z).
    float GetHeight(int x, int z) const { return GetHeight01(x, z) * size_.y; }
    // `heights` row by row ([z][x]), width × height values; a block that does not fit is refused.
    bool SetHeights(int xBase, int zBase, int width, int height, const std::vector<float>& heights);
    // Metres, bilinear, at normalised position (u along x, v along z), clamped to the terrain.
    float GetInterpolatedHeight(float u, float v) const;
    Vector3 GetInterpolatedNormal(float u, float v) const;

    const std::vector<TerrainLayer>& terrainLayers() const { return layers_; }
    // Changing the layer count resets the splat map to the first layer everywhere.
    void SetTerrainLayers(std::vector<TerrainLayer> layers);
    int alphamapLayers() const { return static_cast<int>(layers_.size()); }
    int alphamapWidth() const { return alphamapResolution_; }
    int alphamapHeight() const { return alphamapResolution_; }
    int alphamapResolution() const { return alphamapResolution_; }
    // Resolution 1..4096; the splat map is reset to the first layer everywhere.
    void SetAlphamapResolution(int resolution);
    // A copy of a block of the splat map, [z][x][layer]; clamped to the map. Weights are kept
    // in steps of 1/255, as the splat texture that draws them holds them (a quarter of the
    // memory of floats: the city's map is 4 MB instead of 16).
    AlphamapArray GetAlphamaps(int x, int z, int width, int height) const;
    // Writes a block at (x, z); a block that does not fit or has the wrong layer count is refused.
    bool SetAlphamaps(int x, int z, const AlphamapArray& weights);
    float GetAlphamap(int x, int z, int layer) const;

    // The trees standing on the terrain; the terrain's tree distances decide how they are drawn.
    const std::vector<TreeInstance>& treeInstances() const { return trees_; }
    void SetTreeInstances(std::vector<TreeInstance> trees) { trees_ = std::move(trees); }

    // Change counters for the renderer: one for the shape, one for the ground paint.
    std::uint64_t heightsVersion() const { return heightsVersion_; }
    std::uint64_t alphamapVersion() const { return alphamapVersion_; }

private:
    void ResetAlphamaps();
    std::size_t AlphaIndex(int x, int z, int layer) const {
        return (static_cast<std::size_t>(z) * alphamapResolution_ + x) * layers_.size() + layer;
    }
    // Process-wide, so data replaced at the same address never repeats a version.
    static std::uint64_t NextVersion() { return ++versionCounter_; }
    static inline std::uint64_t versionCounter_ = 0;

    std::vector<TreeInstance> trees_;
    int heightmapResolution_ = 33;
    Vector3 size_{100.0f, 30.0f, 100.0f};
    std::vector<float> heights_;
    int alphamapResolution_ = 16;
    std::vector<TerrainLayer> layers_;
    std::vector<std::uint8_t> alphamaps_;  // [z][x][layer], weight × 255
    std::uint64_t heightsVersion_ = NextVersion();
    std::uint64_t alphamapVersion_ = NextVersion();
};

}  // namespace engine
