/*
 * Turns the layout's buildings, trees, walls and ramps into meshes to draw and colliders to hit.
 * Build runs the four makers in turn; buildings, trees and walls add boxes to the shared batches_,
 * emitted once at the end, while each ramp gets a mesh of its own. Colliders bypass the batches:
 * buildings and trees hang theirs on holder objects shared by a grid cell, walls and ramps on one
 * object per piece.
 */
#include "world/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/PlaneGeometry.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

// The facade repeat that Buildings hands to Box; the other makers leave that argument out.
constexpr engine::Vector2 kStorey{4.0f, 3.5f};
// Side of the square cells by which Buildings and Trees group their colliders, separate from the
// batch cells.
constexpr float kColliderCell = 400.0f;  // facade texture repeat: one window per cell
const engine::Color kWall{0.70f, 0.66f, 0.60f};
const engine::Color kRamp{0.45f, 0.42f, 0.38f};
const engine::Color kBark{0.36f, 0.26f, 0.17f};
const engine::Color kLeaves[] = {
    {0.20f, 0.42f, 0.16f}, {0.26f, 0.48f, 0.20f}, {0.18f, 0.36f, 0.20f}};

// Keeps alpha. A factor above 1 brightens instead, as Trees does with 1.1 for the crowns.
engine::Color Darker(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// A quarter or less of the shortest distance each layer is drawn to (quality presets: small
// from 120 m, medium from 250 m, large from 450 m).
float SceneryBuilder::BatchCellOf(int layer) {
    switch (layer) {
        case WorldLayers::kSmall:
            return 40.0f;
        case WorldLayers::kMedium:
            return 60.0f;
        case WorldLayers::kLarge:
            return 150.0f;
    }
    return 400.0f;
}

int SceneryBuilder::LayerOf(CullSize size) {
    switch (size) {
        case CullSize::Small:
            return WorldLayers::kSmall;
        case CullSize::Medium:
            return WorldLayers::kMedium;
        case CullSize::Large:
            return WorldLayers::kLarge;
    }
    // A value that matches no case is treated as medium.
    return WorldLayers::kMedium;
}

// Buildings stand square to the grid, so the colliders of one cell and layer can share one
// object: thousands of buildings cost a hundred objects.
void SceneryBuilder::Buildings(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Buildings", parent);
    std::map<std::tuple<int, int, int>, engine::GameObject*> holders;
    for (const Building& b : layout_.buildings) {
        const int layer = LayerOf(b.cull);
        // A little below the ground, so no gap shows where the ground slopes.
        const engine::Vector3 base = b.base - engine::Vector3{0.0f, 0.5f, 0.0f};
        // The height grows by the same 0.5 m the base drops, so the roof stays put: base 2 and
        // height 10 give a box from 1.5 to 12.
        const engine::Vector3 size = b.size + engine::Vector3{0.0f, 0.5f, 0.0f};
        batches_.At(base.x, base.z, layer, WorldMaterials::Scenery(), BatchCellOf(layer))
            .Box(base, size, 0.0f, b.color, Darker(b.color, 0.75f), kStorey);
        // A bare cast rounds towards zero and would merge the cells on both sides of the origin;
        // with floor, x = -10 falls in cell -1, not 0.
        const int cx = static_cast<int>(std::floor(base.x / kColliderCell));
        const int cz = static_cast<int>(std::floor(base.z / kColliderCell));
        // A missing key is inserted as null, and the reference stores the new object straight into
        // the map. The layer is in the key because a holder has one layer for all its colliders.
        engine::GameObject*& holder = holders[{cx, cz, layer}];
        if (!holder) {
            holder =
                engine::GameObject::Create("Buildings_" + std::to_string(cx) + "_" +
                                               std::to_string(cz) + "_" + std::to_string(layer),
                                           root->transform());
            holder->SetLayer(layer);
        }
        auto* box = holder->AddComponent<engine::BoxCollider>();
        // The holder is given no position of its own, so layout coordinates serve as the local
        // centre.
        box->SetCenter(base + engine::Vector3{0.0f, 0.5f * size.y, 0.0f});
        box->SetSize(size);
    }
}

void SceneryBuilder::Walls(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Walls", parent);
    for (size_t i = 0; i < layout_.walls.size(); ++i) {
        const Wall& w = layout_.walls[i];
        const float length = PlaneGeometry::FlatDistance(w.start, w.end);
        const float yaw = PlaneGeometry::YawOf(w.end - w.start);
        // The box stays level where the ends differ: it starts 0.5 m under the lower end and rises
        // w.height above the higher one. Ends at 2 and 3 with a height of 1 give bottom 1.5,
        // height 2.5 and a top at 4.
        const float bottom = std::min(w.start.y, w.end.y) - 0.5f;
        const float height = std::max(w.start.y, w.end.y) - bottom + w.height;
        const engine::Vector3 mid{0.5f * (w.start.x + w.end.x), bottom,
                                  0.5f * (w.start.z + w.end.z)};
        const engine::Vector3 size{w.thickness, height, length};
        batches_
            .At(mid.x, mid.z, WorldLayers::kMedium, WorldMaterials::Plain(),
                BatchCellOf(WorldLayers::kMedium))
            .Box(mid, size, yaw, kWall, kWall);
        // Each wall has its own yaw, and a box collider turns only with its object, so walls can't
        // share holders.
        engine::GameObject* go =
            engine::GameObject::Create("Wall" + std::to_string(i), root->transform());
        go->SetTag("Wall");
        go->SetLayer(WorldLayers::kMedium);
        go->transform()->SetPositionAndRotation(mid, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetCenter({0.0f, 0.5f * height, 0.0f});
        box->SetSize(size);
    }
}

void SceneryBuilder::Ramps(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Ramps", parent);
    for (size_t i = 0; i < layout_.ramps.size(); ++i) {
        const Ramp& r = layout_.ramps[i];
        MeshBatch wedge;
        // Built round the local origin, since the transform below places it. The foot sits 0.2 m
        // lower and the height gains 0.2 m, so the top edge still reaches r.height.
        wedge.Wedge({0.0f, -0.2f, 0.0f}, 0.0f, r.length, r.width, r.height + 0.2f, kRamp);
        engine::GameObject* go =
            engine::GameObject::Create("Ramp" + std::to_string(i), root->transform());
        go->SetLayer(WorldLayers::kGround);
        go->transform()->SetPositionAndRotation(r.pose.position, r.pose.rotation());
        go->AddComponent<engine::MeshFilter>(wedge.Build(go->name()));
        go->AddComponent<engine::MeshRenderer>(WorldMaterials::Plain());
        auto mesh = std::make_shared<engine::CollisionMesh>();
        // The collider takes the drawn wedge's own geometry, so cars meet the slope that is seen.
        mesh->vertices = wedge.vertices();
        mesh->triangles.assign(wedge.triangles().begin(), wedge.triangles().end());
        go->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    }
}

// Trunks stop cars; crowns are for the eye. Small things: drawn and felt only nearby.
void SceneryBuilder::Trees(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Trees", parent);
    std::map<std::pair<int, int>, engine::GameObject*> holders;
    const int layer = WorldLayers::kSmall;
    for (size_t i = 0; i < layout_.trees.size(); ++i) {
        const Tree& t = layout_.trees[i];
        MeshBatch& batch =
            batches_.At(t.base.x, t.base.z, layer, WorldMaterials::Plain(), BatchCellOf(layer));
        // The trunk takes 45% of the height and the crown the rest: a 10 m tree has a 4.5 m trunk
        // and a 5.5 m crown.
        const float trunk = 0.45f * t.height;
        batch.Box(t.base - engine::Vector3{0, 0.3f, 0}, {0.45f, trunk + 0.3f, 0.45f}, 0.0f, kBark,
                  kBark);
        // Colour repeats every three trees and the 45 degree turn every two, so the same pairing
        // returns after six.
        const engine::Color leaves = kLeaves[i % std::size(kLeaves)];
        const engine::Vector3 crownBase = t.base + engine::Vector3{0, trunk, 0};
        batch.Box(crownBase, {t.crown, t.height - trunk, t.crown}, 45.0f * (i % 2), leaves,
                  Darker(leaves, 1.1f));
        const int cx = static_cast<int>(std::floor(t.base.x / kColliderCell));
        const int cz = static_cast<int>(std::floor(t.base.z / kColliderCell));
        engine::GameObject*& holder = holders[{cx, cz}];
        if (!holder) {
            holder = engine::GameObject::Create(
                "Trees_" + std::to_string(cx) + "_" + std::to_string(cz), root->transform());
            holder->SetLayer(layer);
        }
        auto* box = holder->AddComponent<engine::BoxCollider>();
        box->SetCenter(t.base + engine::Vector3{0, 0.5f * trunk, 0});
        box->SetSize({0.5f, trunk, 0.5f});
    }
}

void SceneryBuilder::Build(engine::Transform* parent) {
    Buildings(parent);
    Trees(parent);
    Walls(parent);
    Ramps(parent);
    engine::GameObject* batches = engine::GameObject::Create("SceneryBatches", parent);
    // Emit comes after the makers because it turns what batches_ has gathered into objects.
    batches_.Emit("Scenery", batches->transform());
}

}  // namespace city
