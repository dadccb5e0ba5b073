#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TerrainData.h"

namespace engine {

// A heightmap terrain whose corner sits at the object's position (no rotation or scale).
// Splat layers blend by the terrain data's weights; the draw-distance settings are the ones
// the quality presets change.
class Terrain : public Component {
public:
    Terrain() = default;
    explicit Terrain(std::shared_ptr<TerrainData> data) : data_(std::move(data)) {}
    ~Terrain() override;

    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data) { data_ = std::move(data); }
    Vector3 GetPosition() const;
    // Terrain height in metres (relative to the terrain's origin) under a world position; 0
    // without data. The world height is GetPosition().y + SampleHeight(p).
    float SampleHeight(const Vector3& worldPosition) const;

    // Detail (grass) shows within this distance, at this density (0 none, 1 full).
    float detailObjectDistance() const { return detailObjectDistance_; }
    void SetDetailObjectDistance(float metres) { detailObjectDistance_ = std::max(metres, 0.0f); }
    float detailObjectDensity() const { return detailObjectDensity_; }
    void SetDetailObjectDensity(float density) { detailObjectDensity_ = Mathf::Clamp01(density); }
    // Beyond this distance the splat layers show as their average colours.
    float basemapDistance() const { return basemapDistance_; }
    void SetBasemapDistance(float metres) { basemapDistance_ = std::max(metres, 0.0f); }
    // Mesh coarseness: larger errors allow coarser meshes.
    float heightmapPixelError() const { return heightmapPixelError_; }
    void SetHeightmapPixelError(float error) {
        heightmapPixelError_ = Mathf::Clamp(error, 1.0f, 200.0f);
    }
    float treeDistance() const { return treeDistance_; }
    void SetTreeDistance(float metres) { treeDistance_ = std::max(metres, 0.0f); }
    float treeBillboardDistance() const { return treeBillboardDistance_; }
    void SetTreeBillboardDistance(float metres) { treeBillboardDistance_ = std::max(metres, 0.0f); }
    float treeCrossFadeLength() const { return treeCrossFadeLength_; }
    void SetTreeCrossFadeLength(float metres) { treeCrossFadeLength_ = std::max(metres, 0.0f); }

    // The first running terrain, or null; every running terrain in the order they started.
    static Terrain* activeTerrain();
    static const std::vector<Terrain*>& activeTerrains() { return running_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Terrain*> running_;
    std::shared_ptr<TerrainData> data_;
    float detailObjectDistance_ = 80.0f;
    float detailObjectDensity_ = 1.0f;
    float basemapDistance_ = 1000.0f;
    float heightmapPixelError_ = 5.0f;
    float treeDistance_ = 5000.0f;
    float treeBillboardDistance_ = 50.0f;
    float treeCrossFadeLength_ = 5.0f;
};

}  // namespace engine
