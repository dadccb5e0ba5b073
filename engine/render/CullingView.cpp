#include "engine/render/CullingView.h"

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
    const float distance = spherical_ ? offset.magnitude() : Vector3::Dot(offset, forward_);
    if (distance > distances_[static_cast<size_t>(layer)]) return false;
    return frustum_.Intersects(worldBox);
}

}  // namespace engine
