#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A terrain cut into square tiles for drawing, so a renderer can cull them and shade the far
// ones cheaply: each tile has its mesh, its box and a baked picture of its ground paint as it
// looks from afar, every splat layer at its average colour blended by the layers' weights.
class TerrainTiles {
public:
    static constexpr int kTileCells = 32;  // height cells along a tile's side
    static constexpr int kMaxLayers = 4;   // the splat layers a renderer blends

    struct Tile {
        std::shared_ptr<Mesh> mesh;
        Bounds bounds;  // in the terrain's space: its corner at the origin
        // One texel of the splat map a texel, with a texel of border, so linear filtering at
        // the tile's edges blends with its neighbours as the whole splat map would.
        std::shared_ptr<Texture2D> colour;
        // Maps the terrain's texture coordinates (0..1 over the whole) into `colour`: xy scale,
        // zw offset.
        Color colourRect;
    };

    // Meshes every `step` height samples.
    static std::vector<Tile> Build(const TerrainData& data, int step);
    // The colour of each tile's ground paint from afar, again after the paint changed.
    static void Bake(const TerrainData& data, std::vector<Tile>& tiles);
    // The mean colour of a layer's texture (mid grey without one).
    static Vector3 Average(const Texture2D* texture);
    static std::array<Vector3, kMaxLayers> Averages(const TerrainData& data);
};

}  // namespace engine
