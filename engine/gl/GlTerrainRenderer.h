#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlSurfaceProgram.h"

namespace engine {

class GlMeshCache;
class GlTextureCache;
class Mesh;
class Terrain;
class TerrainData;
class Texture2D;

// Draws terrains: the heightmap as a mesh (coarser for larger pixel errors) with up to four
// splat layers blended by the splat map, layer averages beyond the base-map distance, and a
// grass speckle within the detail distance.
class GlTerrainRenderer {
public:
    static constexpr int kMaxLayers = 4;

    GlTerrainRenderer(GlMeshCache& meshes, GlTextureCache& textures);

    void Draw(const Terrain& terrain, const GlFrame& frame);
    // Drops the meshes and splat textures of terrains that no longer run.
    void Prune();

private:
    struct Entry {
        std::shared_ptr<Mesh> mesh;
        std::uint64_t heightsVersion = 0;
        int step = 0;
        std::shared_ptr<Texture2D> control;
        std::uint64_t alphamapVersion = 0;
        std::array<Vector3, kMaxLayers> averages{};
    };
    void Refresh(const TerrainData& data, int step, Entry& entry);

    GlMeshCache& meshes_;
    GlTextureCache& textures_;
    GlProgram program_;
    std::unordered_map<const TerrainData*, Entry> entries_;
    bool warnedLayers_ = false;
};

}  // namespace engine
