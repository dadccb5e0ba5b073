#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/TerrainData.h"
#include "world/CityLayout.h"

namespace city {

// The terrain object of the city: heights and splat layers from the layout, drawn by the
// runtime's terrain and carried by a triangle-mesh collider over the very same grid.
class TerrainBuilder {
public:
    static engine::GameObject* Build(const CityLayout& layout, engine::Transform* parent);

    static std::shared_ptr<engine::TerrainData> MakeData(const CityLayout& layout);
    static std::vector<engine::TreeInstance> CountryTrees(const CityLayout& layout);
    // The collider's triangles, in the terrain object's space (its corner at the origin).
    static std::shared_ptr<engine::CollisionMesh> MakeCollisionMesh(const HeightGrid& grid);
};

}  // namespace city
