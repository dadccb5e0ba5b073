#pragma once

#include "engine/core/GameObject.h"

namespace city {

// The effects the game spawns by resource name: "Fade" (the screen darkening when a call is
// accepted), the splash of a car falling into the water and the burst where a star is taken.
class WorldEffects {
public:
    // How long the fade object stays: the loading panel covers the screen a second after a call
    // is accepted.
    static constexpr float kFadeLife = 1.0f;

    static engine::GameObject* Fade();
    static engine::GameObject* WaterSplash();
    static engine::GameObject* StarBurst();
};

}  // namespace city
