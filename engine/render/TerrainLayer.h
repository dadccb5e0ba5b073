#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One splat layer of a terrain: a ground texture tiled every `tileSize` metres.
struct TerrainLayer {
    std::shared_ptr<Texture2D> diffuseTexture;
    Vector2 tileSize{15.0f, 15.0f};
    Vector2 tileOffset{0.0f, 0.0f};
};

}  // namespace engine
