#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Turns its object steadily about `direction` (its own axes): the showcase tyre on its axle.
class RotationWheel : public engine::Behaviour {
public:
    engine::Vector3 direction{1.0f, 0.0f, 0.0f};
    float speed = 60.0f;  // degrees per second

    void Update() override;
};
