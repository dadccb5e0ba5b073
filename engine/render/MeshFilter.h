#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh that the object's MeshRenderer draws (and a MeshCollider may use). The mesh is
// shared: edits show on every object that holds it.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
