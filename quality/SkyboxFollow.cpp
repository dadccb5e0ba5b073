/*
 * Copies only the camera's position; without a main camera the cube stays where it was.
 */
#include "quality/SkyboxFollow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void SkyboxFollow::LateUpdate() {
    if (const engine::Camera* camera = engine::Camera::main())
        transform()->SetPosition(camera->transform()->position());
}
