#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::white();
    float startSize = 1.0f;
    float rotation = 0.0f;  // degrees about the view axis
    float angularVelocity = 0.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;

    // 0 when born, 1 when it dies.
    float age01() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

}  // namespace engine
