#pragma once

#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

// One piece of a combined mesh: which mesh, which of its sub-meshes, and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

}  // namespace engine
