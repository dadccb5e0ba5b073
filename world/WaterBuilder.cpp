/*
 * Turns the river and water volumes of a finished layout into scene objects under one "Water"
 * root. The visible surface is a single mesh with no collider, while the volumes are invisible
 * trigger boxes. Bridges add further triggers beneath the volumes they cross, so the volumes have
 * to be created first. The layout is only read, and its volumes and bridge links must already be
 * filled in.
 */
#include "world/WaterBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/MeshBatch.h"
#include "world/PlaneGeometry.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

constexpr float kSurfaceReach = 4.0f;  // the surface runs a little under the banks
constexpr float kExceptHeight = 6.0f;

}  // namespace

void WaterBuilder::Surface(engine::Transform* parent) {
    const River& river = layout_.river;
    const auto& line = river.centerline;
    const float half = river.halfWidth + kSurfaceReach;
    MeshBatch batch;
    const engine::Color white = engine::Color::white();
    // Half the river's width as a sideways vector at point i, square to the line from its previous
    // to its next neighbour. Adjacent quads use the same vector at their common point, so bends
    // show no cracks. At either end the point itself stands in for the missing neighbour.
    auto across = [&](size_t i) {
        const engine::Vector3 prev = line[i > 0 ? i - 1 : i],
                              next = line[i + 1 < line.size() ? i + 1 : i];
        return PlaneGeometry::RightOf(PlaneGeometry::Flat(next - prev).normalized()) * half;
    };
    // A centerline with fewer than two points gives no quads; i + 1 also avoids the unsigned wrap
    // that size() - 1 would have on an empty line.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const engine::Vector3 a = line[i], b = line[i + 1];
        batch.Quad(a - across(i), a + across(i), b + across(i + 1), b - across(i + 1),
                   engine::Vector3::up(), white);
    }
    // The harbour basin is one rectangle at the same height; its Vector2 corners hold world z in
    // y.
    const float y = river.surfaceY, r = kSurfaceReach;
    const engine::Vector2 lo = river.basinMin, hi = river.basinMax;
    batch.Quad({lo.x - r, y, lo.y - r}, {lo.x - r, y, hi.y + r}, {hi.x + r, y, hi.y + r},
               {hi.x + r, y, lo.y - r}, engine::Vector3::up(), white);
    engine::GameObject* go = engine::GameObject::Create("WaterSurface", parent);
    go->SetLayer(WorldLayers::kWater);
    go->AddComponent<engine::MeshFilter>(batch.Build("WaterSurface"));
    go->AddComponent<engine::MeshRenderer>(WorldMaterials::Water())->SetStaticCulling(true);
}

engine::GameObject* WaterBuilder::Volume(const WaterVolume& v, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Water" + std::to_string(v.id), parent);
    go->SetTag("WaterTop");
    go->SetLayer(WorldLayers::kIgnoreRaycast);
    // The box's length runs along its local z, so the yaw alone turns it along the river.
    go->transform()->SetPositionAndRotation(v.center, engine::Quaternion::Euler(0.0f, v.yaw, 0.0f));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(v.size);
    box->SetIsTrigger(true);
    return go;
}

// Only around and above the deck: a car that falls off a bridge must still meet the water.
engine::GameObject* WaterBuilder::Except(const Bridge& b, engine::GameObject* volume) {
    engine::GameObject* go =
        engine::GameObject::Create("WaterExcept" + std::to_string(b.id), volume->transform());
    go->SetTag("WaterExcept");
    go->SetLayer(WorldLayers::kIgnoreRaycast);
    // The box reaches from 1 below the deck to 5 above it: with deckY at 10 the centre is 12 and
    // the span 9 to 15. It is also 1 wider than the bridge on each side.
    const engine::Vector3 center{b.center.x, b.deckY - 1.0f + 0.5f * kExceptHeight, b.center.z};
    // Centre and yaw come straight from the layout although the parent is a turned volume, so this
    // relies on the call taking a world pose.
    go->transform()->SetPositionAndRotation(center, engine::Quaternion::Euler(0.0f, b.yaw, 0.0f));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({b.size.x + 2.0f, kExceptHeight, b.size.z});
    box->SetIsTrigger(true);
    return go;
}

WaterBuilder::Result WaterBuilder::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Water", parent);
    Surface(root->transform());
    Result result;
    for (const WaterVolume& v : layout_.waterVolumes)
        result.volumes.push_back(Volume(v, root->transform()));
    for (const Bridge& b : layout_.bridges) {
        // Uses a volume's id as its index, which holds while ids match the order of
        // layout_.waterVolumes. A bridge over two volumes gets two identical boxes, one under
        // each.
        for (int v : b.waterVolumes) result.excepts.push_back(Except(b, result.volumes[v]));
    }
    return result;
}

}  // namespace city
