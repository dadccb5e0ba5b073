#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the object's MeshFilter, sub-mesh i with material i (the last material
// again when there are fewer materials than sub-meshes).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) {
        SetSharedMaterial(std::move(material));
    }

    // The MeshFilter's mesh, or null.
    Mesh* mesh() const;
    Bounds bounds() const override;

    // Material used for sub-mesh `subMesh`, or null.
    Material* materialFor(int subMesh) const;
};

}  // namespace engine
