#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlSurfaceProgram.h"
#include "engine/render/TerrainTiles.h"

namespace engine {

class GlMeshCache;
class GlTextureCache;
class Terrain;
class TerrainData;
class Texture2D;

// Draws terrains tile by tile (coarser meshes for larger pixel errors), skipping the tiles
// outside the view. Near the camera up to four splat layers blend by the splat map, fading to
// the layers' average colours, with a grass speckle within the detail distance; beyond, a tile
// shows the terrain's baked colour picture, one texture read a pixel instead of five and no
// speckle; lit per vertex, every tile does.
class GlTerrainRenderer {
public:
    static constexpr int kMaxLayers = TerrainTiles::kMaxLayers;
    // Splat layers show their texture within this distance at most (the base-map distance
    // when nearer): past it, a ground texture seen so flat is down to its average colour anyway.
    static constexpr float kSplatDistance = 120.0f;

    GlTerrainRenderer(GlMeshCache& meshes, GlTextureCache& textures);

    bool valid() const { return splat_.valid() && baked_.valid(); }
    // Returns the draw calls made.
    int Draw(const Terrain& terrain, const GlFrame& frame);
    // Drops the meshes and splat textures of terrains that no longer run.
    void Prune();

private:
    struct Entry {
        std::vector<TerrainTiles::Tile> tiles;
        std::uint64_t heightsVersion = 0;
        int step = 0;
        std::shared_ptr<Texture2D> control;
        std::shared_ptr<Texture2D> baked;  // the ground from afar
        std::uint64_t alphamapVersion = 0;
        std::array<Vector3, kMaxLayers> averages{};
    };
    void Refresh(const TerrainData& data, int step, Entry& entry);
    void UseSplat(const Terrain& terrain, const Entry& entry, const GlFrame& frame, float fadeEnd);
    void UseBaked(const Terrain& terrain, const Entry& entry, const GlFrame& frame);
    void DrawTile(const TerrainTiles::Tile& tile);

    GlMeshCache& meshes_;
    GlTextureCache& textures_;
    GlProgramVariants splat_;
    GlProgramVariants baked_;  // and lit per vertex
    std::unordered_map<const TerrainData*, Entry> entries_;
    bool warnedLayers_ = false;
};

}  // namespace engine
