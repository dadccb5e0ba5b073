/*
 * On every second call, turns the visible wheel to its collider's world rotation with spin and
 * steering added on top; the spin angle carries over between calls, growing with the car's speed.
 */
#include "traffic/TrafficCarWheel.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "traffic/TrafficCar.h"

void TrafficCarWheel::Awake() {
    myTransform = transform();
}

// Only the wheel's model turns: its collider steers and drives on its own.
void TrafficCarWheel::Update() {
    if (!engine::Application::showsPictures()) return;
    const bool turn = i;
    i = !i;
    if (!turn || !CorrespondingCollider || !mySimpleCar) return;
    const engine::Transform* wheel = CorrespondingCollider->transform();
    myTransform->SetRotation(
        wheel->rotation() *
        engine::Quaternion::Euler(RotationValue, CorrespondingCollider->steerAngle(), 0.0f));
    RotationValue += mySimpleCar->mySpeed * spinRate * engine::Time::deltaTime();
    // Keeps the angle small; one subtraction is enough while a step adds less than a full turn.
    if (RotationValue > 360.0f) RotationValue -= 360.0f;
}
