#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace trafficsim {

class LaneGraph;
class TrafficDriver;
class TrafficNetwork;
struct SpawnSpot;

// Keeps a fixed pool of cars around its own position, which follows a target (the player).
// Its checks are spread over time, a slice of the pool each frame: a car tells its near or far
// range, has its engine sound on within `engineSoundRange`, and is parked once it is farther
// than `maxDistance`, to come back on a free lane spot out of the target's sight. Upside-down
// cars are respawned the same way. A car its game holds (`keepActive`) is never parked or
// respawned.
class TrafficSpawner : public engine::Behaviour {
public:
    std::vector<engine::Prefab> carPrefabs;  // the pool takes them in turn
    int poolSize = 16;
    engine::Ref<engine::Transform> container;  // parent of the pooled cars
    engine::Ref<engine::Transform> follow;

    float nearRange = 20.0f;          // m
    float maxDistance = 260.0f;       // m: farther cars are parked
    float minSpawnDistance = 90.0f;   // m: nearer spots are never used after the first fill
    float firstFillDistance = 35.0f;  // m: the first fill, before anyone looks
    float hiddenDistance = 170.0f;    // m: beyond this a spot counts as out of sight anyway
    float hiddenAngle = 100.0f;       // degrees off the target's heading: behind it
    float spawnClearance = 18.0f;     // m of free lane on each side of a spot
    float respawnTime = 5.0f;         // s upside down before a respawn
    float checkInterval = 0.25f;      // s between two checks of one car
    float engineSoundRange = 50.0f;   // m
    // The followed target is a road user the cars queue behind.
    bool trackFollowAsObstacle = true;

    TrafficSpawner();
    ~TrafficSpawner() override;

    void SetGraph(std::shared_ptr<const LaneGraph> graph);
    TrafficNetwork* network() const { return network_.get(); }
    // Instances the pool under `container`, every car parked until it is placed.
    void CreatePool();
    const std::vector<engine::Ref<TrafficDriver>>& pool() const { return pool_; }

    // How many pooled cars are out on the roads at once, at most the whole pool.
    int carCount() const;
    void SetCarCount(int count);
    int activeCount() const;

    void RequestRespawn(TrafficDriver& driver);

    void Update() override;

private:
    void Follow(float dt);
    void CheckSlice(float dt);
    void Check(TrafficDriver& driver);
    void Refill();
    void ServeRespawns();
    // Parks the car and, when a spot is free, puts it back there; false when parked only.
    bool Respawn(TrafficDriver& driver);
    const SpawnSpot* ChooseSpot(bool hidden);
    bool OutOfSight(const engine::Vector3& p) const;
    float FlatDistance(const engine::Vector3& p) const;

    std::shared_ptr<TrafficNetwork> network_;
    std::vector<engine::Ref<TrafficDriver>> pool_;
    std::vector<int> respawnQueue_;
    std::vector<int> candidates_;
    int carCount_ = 8;  // as asked for; the pool may be smaller
    int active_ = 0;    // cars out, counted once a frame and kept up to date
    int cursor_ = 0;
    float budget_ = 0.0f;
    bool filled_ = false;
    int obstacleId_ = -1;
    engine::Vector3 lastFollow_;
    bool hasLastFollow_ = false;
};

}  // namespace trafficsim
