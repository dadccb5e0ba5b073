#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "world/MeshBatch.h"

namespace city {

// Static geometry sorted into square ground cells, one batch per cell, layer and material, so
// distance and view culling still work on a city drawn in few calls.
class BatchGrid {
public:
    explicit BatchGrid(float cellSize = 400.0f) : cellSize_(cellSize) {}

    // The batch for geometry around (x, z), in cells of the grid's size or of `cellSize`.
    // Cameras cull by the distance to a batch's centre: a layer drawn only out to some distance
    // needs cells well below it, or pieces next to the camera vanish with their far cell.
    MeshBatch& At(float x, float z, int layer, const std::shared_ptr<engine::Material>& material,
                  float cellSize = 0.0f);
    // One object per non-empty batch under `parent`, named `name` and its cell, culled through
    // the runtime's static grid: a batch never moves.
    std::vector<engine::GameObject*> Emit(const std::string& name, engine::Transform* parent) const;

private:
    using Key = std::tuple<int, int, int, const engine::Material*>;
    struct Entry {
        std::shared_ptr<engine::Material> material;
        int layer = 0;
        MeshBatch batch;
    };

    float cellSize_;
    std::map<Key, Entry> batches_;
};

}  // namespace city
