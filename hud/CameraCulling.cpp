/*
 * Hands the camera on its own object a table of cull distances, once at start.
 */
#include "hud/CameraCulling.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CameraCulling::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Debug::LogWarning("CameraCulling: no camera on \"" + name() + "\"");
        return;
    }
    // The braces zero the whole table, and a zero leaves a layer drawing to the far plane.
    std::array<float, engine::Camera::kLayers> distances{};
    distances[13] = smallDistance;
    distances[14] = mediumDistance;
    distances[15] = largeDistance;
    camera->SetLayerCullDistances(distances);
}
