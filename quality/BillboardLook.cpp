/*
 * Each frame looks along the camera's own forward and up, so where the object stands on screen
 * makes no difference.
 */
#include "quality/BillboardLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void BillboardLook::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    transform()->LookAt(transform()->position() + eye->forward(), eye->up());
}
