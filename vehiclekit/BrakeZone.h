#pragma once

#include "engine/core/Component.h"

// A trigger volume on an AI car's route where the car slows to a target speed (a bend ahead).
class BrakeZone : public engine::Component {
public:
    float targetSpeed = 40.0f;  // km/h
};
