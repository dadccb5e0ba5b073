#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingView.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

void AddMeshParts(const MeshRenderer& renderer, float distance, std::vector<DrawItem>& out) {
    const Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const Matrix4x4 model = renderer.transform()->localToWorldMatrix();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const Material* material = renderer.materialFor(s);
        if (!material || mesh->GetTriangles(s).empty()) continue;
        DrawItem item;
        item.mesh = mesh;
        item.subMesh = s;
        item.material = material;
        item.model = model;
        item.queue = material->renderQueue();
        item.sortingOrder = renderer.sortingOrder();
        item.distance = distance;
        out.push_back(item);
    }
}

void AddSprite(const SpriteRenderer& renderer, float distance, std::vector<DrawItem>& out) {
    const Material* material = renderer.sharedMaterial().get();
    if (!renderer.sprite() || !material) return;
    DrawItem item;
    item.sprite = &renderer;
    item.material = material;
    item.queue = std::max(material->renderQueue(), 3000);
    item.sortingOrder = renderer.sortingOrder();
    item.distance = distance;
    out.push_back(item);
}

}  // namespace

std::vector<DrawItem> DrawQueue::Collect(const Camera& camera) {
    std::vector<DrawItem> items;
    const CullingView view(camera);
    const Vector3 eye = camera.transform()->position();
    const Vector3 forward = camera.transform()->forward();
    for (const Renderer* renderer : Renderer::all()) {
        const Bounds box = renderer->bounds();
        if (!view.Sees(*renderer->gameObject(), box)) continue;
        // An orthographic view sorts by depth only, so sprites laid flat on one plane (paint
        // strokes on a canvas) keep the order they were made in; millimetres absorb rounding.
        const Vector3 offset = box.center - eye;
        const float distance = camera.orthographic()
                                   ? std::round(Vector3::Dot(offset, forward) * 1000.0f) / 1000.0f
                                   : offset.magnitude();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            AddMeshParts(*mesh, distance, items);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
            AddSprite(*sprite, distance, items);
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent() != b.transparent()) return !a.transparent();
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!a.transparent()) return a.distance < b.distance;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    return items;
}

}  // namespace engine
