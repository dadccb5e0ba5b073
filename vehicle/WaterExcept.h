#pragma once

#include "engine/core/Behaviour.h"

// A tunnel or bridge volume inside a water volume: while the player car is in it, the water
// around it neither fails the car nor sprays.
class WaterExcept : public engine::Behaviour {
public:
    bool exceptWater = false;
    int nbCol = 0;  // player-car colliders inside

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
