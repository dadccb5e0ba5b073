/*
 * Builds the sorted draw list for one camera. Ordinary renderers and those from the static grid
 * pass through the same visibility check, then become one item per drawable sub-mesh or one per
 * sprite. The items hold raw pointers to meshes, materials and sprite renderers, so the list must
 * be used while those are alive. Sorting happens last, over both sources together.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingView.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticCullingGrid.h"

namespace engine {
namespace {

void AddMeshParts(const MeshRenderer& renderer, float distance, std::vector<DrawItem>& out) {
    Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const Material* material = renderer.materialFor(s);
        // A sub-mesh without a material or indices is skipped alone; the others are still added.
        if (!material || mesh->GetIndexCount(s) == 0) continue;
        DrawItem item;
        item.mesh = mesh;
        item.subMesh = s;
        item.material = material;
        item.model = model;
        item.queue = material->renderQueue();
        item.sortingOrder = renderer.sortingOrder();
        item.distance = distance;
        item.startOrder = renderer.startOrder();
        out.push_back(item);
    }
}

void AddSprite(const SpriteRenderer& renderer, float distance, std::vector<DrawItem>& out) {
    const Material* material = renderer.sharedMaterial().get();
    if (!renderer.sprite() || !material) return;
    DrawItem item;
    // The item carries the renderer itself and leaves mesh null and model unset, which is how
    // sprites are told from meshes.
    item.sprite = &renderer;
    item.material = material;
    // The floor of 3000 puts sprites among the transparent items even if their material has an
    // opaque queue: 2000 becomes 3000, while 3100 stays.
    item.queue = std::max(material->renderQueue(), 3000);
    item.sortingOrder = renderer.sortingOrder();
    item.distance = distance;
    item.startOrder = renderer.startOrder();
    out.push_back(item);
}

}  // namespace

std::vector<DrawItem> DrawQueue::Collect(const Camera& camera) {
    std::vector<DrawItem> items;
    const CullingView view(camera);
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    const auto consider = [&](const Renderer& renderer, const Bounds& box) {
        if (!view.Sees(*renderer.gameObject(), box)) return;
        // An orthographic view sorts by depth only, so sprites laid flat on one plane (paint
        // strokes on a canvas) keep the order they were made in; millimetres absorb rounding.
        const Vector3 offset = box.center - eye;
        // Depths 2.00004 and 1.99998 both round to 2.0, so the later tie-breakers decide instead
        // of float noise.
        const float distance = camera.orthographic()
                                   ? std::round(Vector3::Dot(offset, forward) * 1000.0f) / 1000.0f
                                   : offset.magnitude();
        // A renderer of neither kind adds nothing to the list.
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
            AddMeshParts(*mesh, distance, items);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
            AddSprite(*sprite, distance, items);
        }
    };
    for (const Renderer* renderer : Renderer::all()) {
        // Renderers with static culling are left to the grid pass below, so they are not
        // considered twice.
        if (!renderer->staticCulling()) consider(*renderer, renderer->bounds());
    }
    StaticCullingGrid::ForEachCandidate(view, consider);
    // The grid's cells come in no set order: every tie is broken, down to the renderers' start.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent() != b.transparent()) return !a.transparent();
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!a.transparent()) {
            // Opaque items ignore sortingOrder; within a queue only distance matters before the
            // tie-breakers.
            if (a.distance != b.distance) return a.distance < b.distance;
        } else {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
        }
        // Sub-meshes of one renderer share distance and start order, so their index settles what
        // remains. Exact comparisons keep this a strict ordering, which std::sort requires.
        if (a.startOrder != b.startOrder) return a.startOrder < b.startOrder;
        return a.subMesh < b.subMesh;
    });
    return items;
}

}  // namespace engine
