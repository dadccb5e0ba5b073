#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace trafficsim {
class TrafficSpawner;
}

// Hands the player's car to the traffic spawner as the target it follows; looks again, now and
// then, whenever the player's car is gone (a new one comes with every start of the city).
class TrafficPlayerLink : public engine::Behaviour {
public:
    // Before the spawner's own update, so it follows the car from the first frame.
    static constexpr int ExecutionOrder = -10;
    static constexpr float searchInterval = 1.0f;  // s

    engine::Ref<trafficsim::TrafficSpawner> spawner;

    void Update() override;

private:
    float nextSearch_ = 0.0f;
};
