#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture2D.h"

namespace city {

// The few shared materials and generated textures of the static city. Made once per process:
// every batch of the same look shares one material, which keeps draw calls and memory down.
class WorldMaterials {
public:
    // Lit, multiplying by the mesh's vertex colours: most of the city's generated meshes.
    static std::shared_ptr<const engine::Shader> VertexLitShader();
    // Vertex colours over a facade texture whose windows repeat every storey.
    static std::shared_ptr<engine::Material> Scenery();
    // Vertex colours alone: roads, pavements, markings, walls, bridges.
    static std::shared_ptr<engine::Material> Plain();
    static std::shared_ptr<engine::Material> Water();
    // Self-lit, unaffected by the sun: stars and lamps.
    static std::shared_ptr<engine::Material> Glow(const engine::Color& color);
    // Road, grass, dirt and sand, in the order of the ground layers.
    static std::vector<engine::TerrainLayer> TerrainLayers();

    // A small tiling texture of `base` with speckles, for a ground layer.
    static std::shared_ptr<engine::Texture2D> Speckled(const engine::Color& base, float spread,
                                                       unsigned seed);
    static std::shared_ptr<engine::Texture2D> Facade();
};

}  // namespace city
