#pragma once

#include "world/BatchGrid.h"
#include "world/CityLayout.h"

namespace city {

// Buildings, walls and ramps: batched meshes for the eye and one collider object per piece for
// the physics, on the culling layer of its size.
class SceneryBuilder {
public:
    explicit SceneryBuilder(const CityLayout& layout) : layout_(layout) {}

    void Build(engine::Transform* parent);

    static int LayerOf(CullSize size);
    // Batch cell size for a culling layer.
    static float BatchCellOf(int layer);

private:
    void Buildings(engine::Transform* parent);
    void Walls(engine::Transform* parent);
    void Ramps(engine::Transform* parent);
    void Trees(engine::Transform* parent);

    const CityLayout& layout_;
    BatchGrid batches_;
};

}  // namespace city
