/*
 * Gathers geometry into batches keyed by ground cell, layer and material, then turns them into
 * scene objects. Callers fill the batches that At() hands out; Emit() afterwards builds a mesh
 * from each one that holds something.
 */
#include "world/BatchGrid.h"

#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace city {

MeshBatch& BatchGrid::At(float x, float z, int layer,
                         const std::shared_ptr<engine::Material>& material, float cellSize) {
    const float cell = cellSize > 0.0f ? cellSize : cellSize_;
    // floor rather than a plain cast: with 400 m cells, x = -10 gives cell -1, where truncation
    // would give 0 and merge both sides of the axis.
    const Key key{static_cast<int>(std::floor(x / cell)), static_cast<int>(std::floor(z / cell)),
                  layer, material.get()};
    Entry& entry = batches_[key];
    if (!entry.material) {
        // The key holds a bare pointer; this shared_ptr keeps the material alive as long as the
        // key.
        entry.material = material;
        entry.layer = layer;
    }
    return entry.batch;
}

std::vector<engine::GameObject*> BatchGrid::Emit(const std::string& name,
                                                 engine::Transform* parent) const {
    std::vector<engine::GameObject*> made;
    for (const auto& [key, entry] : batches_) {
        if (entry.batch.empty()) continue;
        const std::string cell =
            name + "_" + std::to_string(std::get<0>(key)) + "_" + std::to_string(std::get<1>(key));
        engine::GameObject* go = engine::GameObject::Create(cell, parent);
        go->SetLayer(entry.layer);
        std::shared_ptr<engine::Mesh> mesh = entry.batch.Build(cell);
        mesh->MarkNoLongerReadable();
        go->AddComponent<engine::MeshFilter>(std::move(mesh));
        go->AddComponent<engine::MeshRenderer>(entry.material)->SetStaticCulling(true);
        made.push_back(go);
    }
    return made;
}

}  // namespace city
