#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A terrain cut into square tiles for drawing, so a renderer can cull them and shade the far
// ones cheaply: each tile has its mesh and its box, and the terrain has a baked picture of its
// ground paint as it looks from afar, every splat layer at its average colour blended by the
// layers' weights.
class TerrainTiles {
public:
    static constexpr int kTileCells = 32;  // height cells along a tile's side
    static constexpr int kMaxLayers = 4;   // the splat layers a renderer blends

    struct Tile {
        std::shared_ptr<Mesh> mesh;
        Bounds bounds;  // in the terrain's space: its corner at the origin
    };

    // Meshes every `step` height samples.
    static std::vector<Tile> Build(const TerrainData& data, int step);
    // The ground paint from afar, one texel a splat-map texel, so the terrain's texture
    // coordinates sample it as they sample the splat map. One picture for the whole terrain: a
    // software rasterizer stalls when the texture changes between the far tiles' draws.
    static std::shared_ptr<Texture2D> Bake(const TerrainData& data);
    // The mean colour of a layer's texture (mid grey without one).
    static Vector3 Average(const Texture2D* texture);
    static std::array<Vector3, kMaxLayers> Averages(const TerrainData& data);
};

}  // namespace engine
