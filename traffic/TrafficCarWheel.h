#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class WheelCollider;
}
class TrafficCar;

// Turns one visible wheel of a traffic car's detailed model: steered like its collider and
// spun with the car's speed. It updates every other frame; nobody sees the difference.
class TrafficCarWheel : public engine::Behaviour {
public:
    // Degrees of spin per second for each m/s of the car's speed.
    static constexpr float spinRate = 110.0f;

    engine::Ref<engine::Transform> myTransform;
    float RotationValue = 0.0f;  // degrees
    engine::Ref<engine::WheelCollider> CorrespondingCollider;
    engine::Ref<TrafficCar> mySimpleCar;
    bool i = false;

    void Awake() override;
    void Update() override;
};
