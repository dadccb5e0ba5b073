#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace trafficsim {
class TrafficSpawner;
}

// A car the traffic does not drive but must see, as it sees the player: put on the lane under
// it every frame, so the traffic queues behind it and gives way to it, and taken off when it
// goes.
class TrafficObstacle : public engine::Behaviour {
public:
    engine::Ref<trafficsim::TrafficSpawner> spawner;  // found by name when not set

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Parks the pooled traffic cars within `radius` of `at` (ground plane), so a car put there
    // starts on a clear road; the spawner brings them back out of sight. Cars the game holds
    // stay. Returns how many went.
    static int ClearAround(const engine::Vector3& at, float radius);

private:
    static trafficsim::TrafficSpawner* FindSpawner();

    int id_ = -1;
    engine::Vector3 last_;
    bool hasLast_ = false;
};
