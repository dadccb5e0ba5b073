/*
 * Each frame works out an angle from the positions of camera and object and writes it to the yaw
 * alone, keeping pitch and roll.
 */
#include "quality/BillBoardY.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void BillBoardY::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    param.calculParam(eye->position(), transform()->position(), eye->eulerAngles().y);
    engine::Vector3 euler = transform()->eulerAngles();
    euler.y = -param.angleXZ - OffsetY;
    transform()->SetEulerAngles(euler);
}
