/*
 * Turns the layout's height grid, ground map and country trees into one terrain object with its
 * collider. Build puts the object at the grid's corner, and MakeData and MakeCollisionMesh both
 * measure from that corner, so the drawn ground and the physics share one frame.
 */
#include "world/TerrainBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleTree.h"
#include "engine/render/Terrain.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

// In the terrain's own frame: metres from its corner.
std::vector<engine::TreeInstance> TerrainBuilder::CountryTrees(const CityLayout& layout) {
    static const engine::Color tints[] = {
        {1.0f, 1.0f, 1.0f}, {0.85f, 0.95f, 0.8f}, {1.1f, 1.05f, 0.85f}};
    const engine::Vector2 origin = layout.terrain.origin();
    std::vector<engine::TreeInstance> trees;
    trees.reserve(layout.countryTrees.size());
    for (std::size_t i = 0; i < layout.countryTrees.size(); ++i) {
        const Tree& t = layout.countryTrees[i];
        // Only x and z shift, because the terrain object stands at height 0. With an origin of
        // -2000, a tree at x = -1500 lands at 500.
        trees.push_back({{t.base.x - origin.x, t.base.y, t.base.z - origin.y},
                         t.height,
                         t.crown,
                         tints[i % std::size(tints)]});
    }
    return trees;
}

std::shared_ptr<engine::TerrainData> TerrainBuilder::MakeData(const CityLayout& layout) {
    const HeightGrid& grid = layout.terrain;
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(grid.resolution());
    // At least a metre above the highest sample, in whole metres: a maximum of 37.4 gives 39.
    // Heights are stored as fractions of this, so 19.5 becomes 0.5, and samples below zero become
    // 0.
    const float top = std::ceil(grid.MaxHeight() + 1.0f);
    data->SetSize({grid.size(), top, grid.size()});
    std::vector<float> heights(grid.samples().size());
    std::transform(grid.samples().begin(), grid.samples().end(), heights.begin(),
                   [top](float h) { return std::max(h, 0.0f) / top; });
    data->SetHeights(0, 0, grid.resolution(), grid.resolution(), heights);
    data->SetTerrainLayers(WorldMaterials::TerrainLayers());
    const GroundMap& ground = layout.ground;
    data->SetAlphamapResolution(ground.resolution());
    // Each cell gives full weight to a single layer. The cell's value is the layer index, so it
    // must stay below kGroundLayerCount; the array takes the row first, the ground map the column.
    engine::AlphamapArray weights(ground.resolution(), ground.resolution(), kGroundLayerCount);
    for (int k = 0; k < ground.resolution(); ++k) {
        for (int i = 0; i < ground.resolution(); ++i)
            weights.at(k, i, static_cast<int>(ground.Cell(i, k))) = 1.0f;
    }
    data->SetAlphamaps(0, 0, weights);
    data->SetTreeInstances(CountryTrees(layout));
    return data;
}

std::shared_ptr<engine::CollisionMesh> TerrainBuilder::MakeCollisionMesh(const HeightGrid& grid) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const int n = grid.resolution();
    mesh->vertices.reserve(static_cast<size_t>(n) * n);
    for (int k = 0; k < n; ++k) {
        // Row by row, so sample (i, k) is vertex k * n + i; the triangle indices below rely on
        // that order.
        for (int i = 0; i < n; ++i)
            mesh->vertices.push_back({i * grid.cellSize(), grid.Sample(i, k), k * grid.cellSize()});
    }
    mesh->gridSide = n;
    mesh->gridCell = grid.cellSize();
    // Two triangles, six indices, for each square between samples: a side of 3 gives 4 squares and
    // 24 indices.
    mesh->triangles.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
    for (int k = 0; k + 1 < n; ++k) {
        for (int i = 0; i + 1 < n; ++i) {
            // With n = 3, the square at i = 1, k = 0 has corners 1, 2, 4 and 5 and gives the
            // triangles 1, 4, 5 and 1, 5, 2.
            const int v00 = k * n + i, v10 = v00 + 1, v01 = v00 + n, v11 = v01 + 1;
            // Split along the same diagonal as HeightGrid::HeightAt, facing up.
            mesh->triangles.insert(mesh->triangles.end(), {v00, v01, v11, v00, v11, v10});
        }
    }
    return mesh;
}

engine::GameObject* TerrainBuilder::Build(const CityLayout& layout, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Terrain", parent);
    go->SetLayer(WorldLayers::kGround);
    const engine::Vector2 origin = layout.terrain.origin();
    go->transform()->SetPosition({origin.x, 0.0f, origin.y});
    go->AddComponent<engine::Terrain>(MakeData(layout));
    std::shared_ptr<engine::CollisionMesh> mesh = MakeCollisionMesh(layout.terrain);
    // Made while the city loads rather than at the first query: a second of work.
    mesh->tree = layout.terrainTree ? layout.terrainTree : engine::TriangleTree::Build(*mesh);
    go->AddComponent<engine::MeshCollider>()->SetSharedMesh(std::move(mesh));
    return go;
}

}  // namespace city
