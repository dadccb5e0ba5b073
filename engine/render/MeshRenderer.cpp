/*
 * Finds what a renderer draws: the mesh from the object's MeshFilter, looked up on each call, its
 * world bounds and the material per sub-mesh.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Bounds local = m ? m->bounds() : Bounds();
    return local.Transformed(transform()->localToWorldMatrix());
}

Material* MeshRenderer::materialFor(int subMesh) const {
    const auto& list = sharedMaterials();
    if (list.empty()) return nullptr;
    // With 2 materials, sub-mesh 5 gets material 1, and a negative index gets material 0.
    return list[static_cast<size_t>(std::clamp(subMesh, 0, static_cast<int>(list.size()) - 1))]
        .get();
}

}  // namespace engine
