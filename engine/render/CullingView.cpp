/*
 * Copies a camera's position, direction, frustum and layer distances at construction, then answers
 * visibility questions from them. The layer mask is still read through the camera reference, so
 * the camera must outlive the view, and a view must be rebuilt once the camera moves. MaySee is
 * the coarse test for a group of objects, Sees the exact one for a single object.
 */
#include "engine/render/CullingView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

CullingView::CullingView(const Camera& camera)
    : camera_(camera),
      frustum_(camera.projectionMatrix() * camera.worldToCameraMatrix()),
      eye_(camera.transform()->position()),
      forward_(camera.transform()->forward()),
      spherical_(camera.layerCullSpherical()) {
    for (int layer = 0; layer < Camera::kLayers; ++layer) {
        distances_[static_cast<size_t>(layer)] = camera.CullDistance(layer);
    }
}

bool CullingView::Sees(const GameObject& object, const Bounds& worldBox) const {
    const int layer = object.layer();
    if (!camera_.SeesLayer(layer)) return false;
    const Vector3 offset = worldBox.center - eye_;
    // Depth is negative behind the eye, which passes the distance test and is left to the frustum.
    const float distance = spherical_ ? offset.magnitude() : Vector3::Dot(offset, forward_);
    if (distance > distances_[static_cast<size_t>(layer)]) return false;
    return frustum_.Intersects(worldBox);
}

bool CullingView::MaySee(const Bounds& worldBox, std::uint32_t layers) const {
    float reach = 0.0f;
    bool anyLayer = false;
    for (int layer = 0; layer < Camera::kLayers; ++layer) {
        if (!(layers & (1u << layer)) || !camera_.SeesLayer(layer)) continue;
        anyLayer = true;
        // The longest distance among the visible layers is used, so no layer is cut short by
        // another.
        reach = std::max(reach, distances_[static_cast<size_t>(layer)]);
    }
    if (!anyLayer) return false;
    // The nearest any box centre inside can be: straight-line, or along the view.
    const Vector3 lo = worldBox.min(), hi = worldBox.max();
    float nearest;
    if (spherical_) {
        const Vector3 closest{std::clamp(eye_.x, lo.x, hi.x), std::clamp(eye_.y, lo.y, hi.y),
                              std::clamp(eye_.z, lo.z, hi.z)};
        nearest = Vector3::Distance(closest, eye_);
    } else {
        const Vector3 e = worldBox.extents;
        // The sum is the box's half-length along the view: centre depth 10 with a half-length of 3
        // gives a nearest depth of 7.
        nearest = Vector3::Dot(worldBox.center - eye_, forward_) -
                  (std::abs(forward_.x) * e.x + std::abs(forward_.y) * e.y +
                   std::abs(forward_.z) * e.z);
    }
    return nearest <= reach && frustum_.Intersects(worldBox);
}

}  // namespace engine
