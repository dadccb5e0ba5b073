/*
 * Reports this object's position and velocity to the traffic network each frame under one id, so
 * that it counts as a road user. The spawner is looked up by name in Start if none was set, and
 * nothing is reported until it has a network. Disabling the object moves its record far away, and
 * the next Update brings it back under the same id.
 */
#include "traffic/TrafficObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "traffic/TrafficBuilder.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficNetwork.h"
#include "trafficsim/TrafficSpawner.h"
#include "world/PlaneGeometry.h"

namespace {

// Far from every lane: tracked there, an obstacle is off the roads.
const engine::Vector3 offTheRoads{1.0e6f, 0.0f, 1.0e6f};

}  // namespace

trafficsim::TrafficSpawner* TrafficObstacle::FindSpawner() {
    engine::GameObject* found = engine::GameObject::Find(TrafficBuilder::spawnerName);
    return found ? found->GetComponent<trafficsim::TrafficSpawner>() : nullptr;
}

void TrafficObstacle::Start() {
    if (!spawner) spawner = FindSpawner();
}

void TrafficObstacle::Update() {
    trafficsim::TrafficNetwork* network = spawner ? spawner->network() : nullptr;
    if (!network) return;
    if (id_ < 0) id_ = network->NewId();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 p = transform()->position();
    // Velocity comes from the change in position: 0.5 m in 0.02 s gives 25 m/s. Without an earlier
    // position, or with no time passed, it is zero.
    const engine::Vector3 velocity = hasLast_ && dt > 0.0f ? (p - last_) / dt : engine::Vector3::zero();
    network->TrackObstacle(id_, p, velocity, engine::Time::timeAsDouble());
    last_ = p;
    hasLast_ = true;
}

void TrafficObstacle::OnDisable() {
    trafficsim::TrafficNetwork* network = spawner ? spawner->network() : nullptr;
    if (network && id_ >= 0)
        network->TrackObstacle(id_, offTheRoads, engine::Vector3::zero(),
                               engine::Time::timeAsDouble());
    // Forgetting the last position keeps a move made while disabled from showing up as a huge
    // speed on return.
    hasLast_ = false;
}

int TrafficObstacle::ClearAround(const engine::Vector3& at, float radius) {
    trafficsim::TrafficSpawner* traffic = FindSpawner();
    if (!traffic) return 0;
    int cleared = 0;
    for (const auto& driver : traffic->pool()) {
        // Cars already parked are passed over, so the count holds only those parked by this call.
        if (!driver || driver->parked() || driver->keepActive) continue;
        if (city::PlaneGeometry::FlatDistance(driver->transform()->position(), at) > radius)
            continue;
        driver->Park();
        ++cleared;
    }
    return cleared;
}
