#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

// A simple follow camera for the scenes that do without the chase camera: behind the car at a
// distance that grows with its speed, turning with it after a short delay.
class CarSmoothFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  // the object tagged "Player"
    engine::Ref<engine::Rigidbody> targetBody;
    float height = 5.0f;              // m above the car
    float heightDamping = 2.0f;       // share of the height gap per second
    float rotationSnapTime = 0.3f;    // s
    float distance = 20.0f;           // m behind the car when it stands
    float distanceMultiplier = 0.3f;  // extra metres per m/s of speed
    float distanceSnapTime = 0.5f;    // s
    float lookAtHeight = 1.5f;        // m above the car's origin

    void LateUpdate() override;

private:
    bool FindTarget();

    float yawVelocity_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    float usedDistance_ = 20.0f;
};
