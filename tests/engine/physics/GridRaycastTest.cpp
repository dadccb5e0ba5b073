/*
 * Casts the same rays at two copies of one terrain mesh, one declared as a height grid and one
 * not, and compares the hits field by field. Both copies stand in the same place on different
 * layers, so the layer mask picks which one a ray meets. A second test breaks the grid's triangle
 * order and checks that the mesh is reported and can still be hit.
 */
#include <cmath>
#include <memory>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

constexpr int Side = 17;
constexpr float Cell = 2.5f;
constexpr int GridLayer = 3;
constexpr int TreeLayer = 4;

// Rolling ground with a flat street in the middle, laid out as the city's terrain is.
std::shared_ptr<CollisionMesh> Hills(bool declareGrid) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (int k = 0; k < Side; ++k) {
        for (int i = 0; i < Side; ++i) {
            // The flat columns put neighbouring triangles in one plane, so a ray on a shared edge
            // meets both at one distance and the two walks must settle the tie alike.
            const bool street = i >= 6 && i <= 10;
            const float h = street ? 0.0f : std::sin(i * 0.7f) * 1.5f + std::cos(k * 0.4f);
            mesh->vertices.push_back({i * Cell, h, k * Cell});
        }
    }
    for (int k = 0; k + 1 < Side; ++k) {
        for (int i = 0; i + 1 < Side; ++i) {
            // For k = 1 and i = 2 the corners are v00 = 19, v10 = 20, v01 = 36 and v11 = 37. Both
            // triangles share the diagonal v00 to v11 and are wound to face up.
            const int v00 = k * Side + i, v10 = v00 + 1, v01 = v00 + Side, v11 = v01 + 1;
            mesh->triangles.insert(mesh->triangles.end(), {v00, v01, v11, v00, v11, v10});
        }
    }
    // The vertices and triangles are the same either way; these two fields are the whole
    // difference between the copies.
    if (declareGrid) {
        mesh->gridSide = Side;
        mesh->gridCell = Cell;
    }
    return mesh;
}

GameObject* Place(const char* name, std::shared_ptr<CollisionMesh> mesh, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition({-20.0f, 0.5f, -15.0f});
    go->AddComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
    return go;
}

struct Ray {
    Vector3 from;
    Vector3 direction;
    float reach;
};

// Wheel-like rays at random, and the ones that meet edges and corners exactly.
std::vector<Ray> Rays() {
    std::vector<Ray> rays;
    std::mt19937 random(7);
    // The terrain covers x -20 to 20 and z -15 to 25, so some of these rays start beside it and
    // both copies must agree on misses too.
    std::uniform_real_distribution<float> across(-22.0f, 23.0f), tilt(-0.3f, 0.3f);
    for (int n = 0; n < 400; ++n) {
        rays.push_back({{across(random), 4.0f, across(random)},
                        {tilt(random), -1.0f, tilt(random)}, 8.0f});
    }
    for (int i = 0; i < Side; ++i) {
        const float x = -20.0f + i * Cell;
        rays.push_back({{x, 5.0f, -15.0f + 7 * Cell}, {0, -1, 0}, 10.0f});    // on a vertex
        rays.push_back({{x, 5.0f, -15.0f + 3.3f * Cell}, {0, -1, 0}, 10.0f});  // on an edge
        // The centre of cell (i, i). The last i has no cell, and its ray passes beside the mesh.
        rays.push_back({{x + 0.5f * Cell, 5.0f, -15.0f + i * Cell + 0.5f * Cell},
                        {0, -1, 0}, 10.0f});  // on a diagonal
    }
    rays.push_back({{-25.0f, 1.0f, 0.0f}, {1, -0.02f, 0.1f}, 60.0f});  // long, low: the tree
    rays.push_back({{-30.0f, 4.0f, -30.0f}, {0, -1, 0}, 10.0f});      // beside the ground
    rays.push_back({{0.0f, -3.0f, 0.0f}, {0, 1, 0}, 10.0f});          // from below
    return rays;
}

}  // namespace

// The grid must answer exactly what the mesh's tree answers, down to the bit: the trace of a run
// depends on every wheel's hit.
TEST_F(PhysicsTest, RaysOnAHeightGridHitExactlyWhatTheTreeWalkHits) {
    Place("Grid", Hills(true), GridLayer);
    Place("Tree", Hills(false), TreeLayer);
    int hits = 0;
    for (const Ray& ray : Rays()) {
        RaycastHit grid, tree;
        const bool onGrid = Physics::Raycast(ray.from, ray.direction, grid, ray.reach, 1 << GridLayer);
        const bool onTree = Physics::Raycast(ray.from, ray.direction, tree, ray.reach, 1 << TreeLayer);
        ASSERT_EQ(onGrid, onTree) << ray.from.x << ", " << ray.from.z;
        if (!onGrid) continue;
        ++hits;
        // Compared with EXPECT_EQ and not EXPECT_NEAR, so a rounding difference between the two
        // walks fails.
        EXPECT_EQ(grid.distance, tree.distance);
        EXPECT_EQ(grid.point, tree.point);
        EXPECT_EQ(grid.normal, tree.normal);
        EXPECT_EQ(grid.triangleIndex, tree.triangleIndex);
        EXPECT_EQ(grid.textureCoord, tree.textureCoord);
    }
    // Guards against a run in which nearly all rays miss and hardly anything is compared.
    EXPECT_GT(hits, 300);
}

TEST_F(PhysicsTest, AMeshThatIsNotTheGridItClaimsIsWalkedAsATree) {
    auto mesh = Hills(true);
    // Spoils two triangles near the first row. The indices stay in range, so the mesh is still
    // usable as plain triangles.
    std::swap(mesh->triangles[0], mesh->triangles[40]);
    // Has to exist before Place, which hands the mesh to the collider and so brings on the
    // warning.
    LogCapture log(LogLevel::Warning);
    Place("Odd", mesh, GridLayer);
    EXPECT_EQ(log.Count("not laid out as the height grid"), 1) << log.text();
    RaycastHit hit;
    // In mesh space this is x 10, z 10, the vertex at i = 4, k = 4, well away from the spoiled
    // triangles.
    ASSERT_TRUE(Physics::Raycast({-10.0f, 5.0f, -5.0f}, {0, -1, 0}, hit, 20.0f, 1 << GridLayer));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Odd");
}
