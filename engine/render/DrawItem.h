#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;
class SpriteRenderer;

// One thing to draw for one camera: a sub-mesh with its material, or a sprite's quad.
struct DrawItem {
    Mesh* mesh = nullptr;                    // null for sprites
    const SpriteRenderer* sprite = nullptr;  // set for sprites
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model;
    int queue = 2000;
    int sortingOrder = 0;
    float distance = 0.0f;  // from the camera to the renderer's bounds centre, metres
    std::uint64_t startOrder = 0;  // the renderer's: the last word on the drawing order

    bool transparent() const { return queue >= 2500; }
};

}  // namespace engine
