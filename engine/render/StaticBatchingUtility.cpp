/*
 * Groups the sub-meshes under a root by material, layer and ground cell, and builds one mesh
 * object per group. Combine first walks the renderers and only collects pieces; it then creates
 * the batch objects and finally disables the renderers it merged.
 */
#include "engine/render/StaticBatchingUtility.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

struct BatchKey {
    // Compared by address, so two materials with equal settings still make separate batches.
    Material* material;
    int layer;
    int cellX;
    int cellZ;
    auto operator<=>(const BatchKey&) const = default;
};

struct Batch {
    std::shared_ptr<Material> material;
    std::vector<CombineInstance> pieces;
};

// Floor keeps cells equally wide across zero: with size 100, -30 falls in cell -1 and 30 in cell
// 0, where a cast would put both in 0.
int Cell(float coordinate, float cellSize) {
    return cellSize > 0.0f ? static_cast<int>(std::floor(coordinate / cellSize)) : 0;
}

}  // namespace

std::vector<GameObject*> StaticBatchingUtility::Combine(GameObject* root, float cellSize) {
    std::vector<GameObject*> made;
    if (!root) return made;
    // Pieces are placed in the root's space because the batch objects become its children.
    const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
    // Batches are made in the order their first piece was found, so runs build identical
    // scenes whatever the materials' addresses.
    std::map<BatchKey, size_t> index;
    std::vector<std::pair<BatchKey, Batch>> batches;
    std::vector<MeshRenderer*> merged;
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        // Also leaves out originals that an earlier call has disabled.
        if (!renderer->enabled() || !filter || !filter->mesh()) continue;
        const Mesh& mesh = *filter->mesh();
        const Vector3 centre = renderer->bounds().center;
        const Matrix4x4 placement = toRoot * renderer->transform()->localToWorldMatrix();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& list = renderer->sharedMaterials();
            if (list.empty()) break;
            // Sub-meshes beyond the list take the last material: three with two materials use 0,
            // 1, 1.
            const auto& material =
                list[static_cast<size_t>(std::min(s, static_cast<int>(list.size()) - 1))];
            const BatchKey key{material.get(), renderer->gameObject()->layer(),
                               Cell(centre.x, cellSize), Cell(centre.z, cellSize)};
            // Stores a position, not a pointer, since the vector may move its batches as it grows.
            const auto [it, added] = index.try_emplace(key, batches.size());
            if (added) batches.emplace_back(key, Batch{});
            Batch& batch = batches[it->second].second;
            batch.material = material;
            batch.pieces.push_back({filter->mesh(), s, placement});
        }
        merged.push_back(renderer);
    }
    for (auto& [key, batch] : batches) {
        GameObject* go = GameObject::Create("Combined Mesh", root->transform());
        go->SetLayer(key.layer);
        go->AddComponent<MeshFilter>(MeshBuilder::Combine(batch.pieces));
        go->AddComponent<MeshRenderer>(batch.material);
        made.push_back(go);
    }
    for (MeshRenderer* renderer : merged) renderer->SetEnabled(false);
    return made;
}

}  // namespace engine
