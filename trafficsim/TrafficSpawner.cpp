/*
 * Recycles a fixed set of cars so that traffic stays around a moving centre. Update first moves
 * that centre, since every distance and sight test is taken from it, then counts the cars that are
 * out, serves queued respawns, checks a slice of the pool and finally fills a free place. Those
 * steps share active_, so whichever of them parks or activates a car must adjust it. Cars ask for
 * a respawn through a queue of pool indices, which is served later in the frame loop.
 */
#include "trafficsim/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "trafficsim/LaneGraph.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficNetwork.h"

namespace trafficsim {

namespace {
// Respawns served per frame: a pile-up must not cost one long frame.
constexpr int kRespawnsPerFrame = 2;
// New spots stay this far inside the parking distance, so a new car is not parked at once.
constexpr float kSpawnInside = 25.0f;
}  // namespace

TrafficSpawner::TrafficSpawner() = default;
TrafficSpawner::~TrafficSpawner() = default;

// The obstacle id belonged to the old network, so it is dropped and drawn again by Follow. Cars
// already in the pool are attached to the new network under their old index.
void TrafficSpawner::SetGraph(std::shared_ptr<const LaneGraph> graph) {
    network_ = std::make_shared<TrafficNetwork>(std::move(graph));
    obstacleId_ = -1;
    for (size_t i = 0; i < pool_.size(); ++i) {
        if (pool_[i]) pool_[i]->Attach(this, network_, static_cast<int>(i));
    }
}

void TrafficSpawner::CreatePool() {
    if (!network_) SetGraph(nullptr);
    pool_.clear();
    if (carPrefabs.empty() || poolSize <= 0) return;
    // Nothing wakes before it is parked: a pooled car first runs once it is placed.
    engine::ConstructionScope scope;
    for (int i = 0; i < poolSize; ++i) {
        const engine::Prefab& prefab = carPrefabs[static_cast<size_t>(i) % carPrefabs.size()];
        engine::GameObject* car = prefab ? prefab.Instantiate(container.get()) : nullptr;
        TrafficDriver* driver = car ? car->GetComponent<TrafficDriver>() : nullptr;
        if (!driver) {
            engine::Debug::LogWarning("TrafficSpawner: car prefab " +
                                      std::to_string(i % carPrefabs.size()) +
                                      " has no TrafficDriver; left out of the pool");
            if (car) engine::Object::Destroy(car);
            continue;
        }
        // The index is the slot in pool_, not i, because prefabs without a driver leave no slot.
        // With two prefabs of which the first is unusable and a poolSize of 4, the cars of i = 1
        // and 3 get indices 0 and 1.
        driver->Attach(this, network_, static_cast<int>(pool_.size()));
        driver->Park();
        pool_.emplace_back(driver);
    }
}

void TrafficSpawner::SetCarCount(int count) {
    carCount_ = std::max(count, 0);
}

// The wish is stored unclamped, so a larger pool created later can still meet it.
int TrafficSpawner::carCount() const {
    return std::min(carCount_, static_cast<int>(pool_.size()));
}

int TrafficSpawner::activeCount() const {
    int active = 0;
    for (const auto& driver : pool_) active += driver && !driver->parked() ? 1 : 0;
    return active;
}

// Only queues the car; parking it here would happen in the middle of its own refresh.
void TrafficSpawner::RequestRespawn(TrafficDriver& driver) {
    if (driver.keepActive || driver.spawner() != this) return;
    const int index = driver.poolIndex();
    if (std::find(respawnQueue_.begin(), respawnQueue_.end(), index) == respawnQueue_.end())
        respawnQueue_.push_back(index);
}

float TrafficSpawner::FlatDistance(const engine::Vector3& p) const {
    const engine::Vector3 here = transform()->position();
    const float dx = p.x - here.x, dz = p.z - here.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Either test is enough, and height is ignored in both. With the defaults, a point 100 m straight
// behind is hidden, while one 100 m to the side, at 90 degrees, is not.
bool TrafficSpawner::OutOfSight(const engine::Vector3& p) const {
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 to{p.x - here.x, 0.0f, p.z - here.z};
    if (to.magnitude() >= hiddenDistance) return true;
    const engine::Vector3 f = transform()->forward();
    return engine::Vector3::Angle({f.x, 0.0f, f.z}, to) > hiddenAngle;
}

void TrafficSpawner::Follow(float dt) {
    if (!follow) return;
    const engine::Vector3 p = follow->position();
    const engine::Vector3 f = follow->forward();
    // Only the heading is taken over, so a pitching or rolling target does not tilt the spawner.
    // Facing +x gives 90 degrees.
    const float yaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    transform()->SetPositionAndRotation(p, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    if (!trackFollowAsObstacle || !network_) return;
    if (obstacleId_ < 0) obstacleId_ = network_->NewId();
    // Speed comes from the change of position since the last frame; on the first frame there is
    // none to compare, so it is zero.
    const engine::Vector3 velocity =
        hasLastFollow_ && dt > 0.0f ? (p - lastFollow_) / dt : engine::Vector3::zero();
    network_->TrackObstacle(obstacleId_, p, velocity, engine::Time::timeAsDouble());
    lastFollow_ = p;
    hasLastFollow_ = true;
}

// Picks at random among the free spots in a ring around the spawner: by default 90 to 235 m when
// it must be hidden, 35 to 235 m for the first fill. Returns null when none qualifies.
const SpawnSpot* TrafficSpawner::ChooseSpot(bool hidden) {
    if (!network_) return nullptr;
    const SpawnSpots& spots = network_->spots();
    candidates_.clear();
    spots.Within(transform()->position(), hidden ? minSpawnDistance : firstFillDistance,
                 std::max(maxDistance - kSpawnInside, 0.0f), candidates_);
    const double now = engine::Time::timeAsDouble();
    std::erase_if(candidates_, [&](int i) {
        const SpawnSpot& s = spots.at(i);
        return (hidden && !OutOfSight(s.position)) || !network_->SpotIsFree(s, spawnClearance, now);
    });
    if (candidates_.empty()) return nullptr;
    return &spots.at(candidates_[engine::Random::Range(0, static_cast<int>(candidates_.size()))]);
}

// The car must be out and counted in active_ when this is called. Without a spot it stays parked
// and uncounted, and Refill may bring it back later.
bool TrafficSpawner::Respawn(TrafficDriver& driver) {
    driver.Park();
    const SpawnSpot* spot = ChooseSpot(true);
    if (!spot) {
        --active_;
        return false;
    }
    driver.Activate(*spot);
    return true;
}

void TrafficSpawner::Check(TrafficDriver& driver) {
    if (driver.parked()) return;
    const engine::Vector3 p = driver.transform()->position();
    const float d = FlatDistance(p);
    if (!driver.keepActive) {
        if (d > maxDistance) {
            Respawn(driver);
            return;
        }
        // After carCount has been lowered, surplus cars go one by one as they are checked, and
        // only where the player cannot see it.
        if (active_ > carCount() && OutOfSight(p)) {
            driver.Park();
            --active_;
            return;
        }
    }
    driver.NotifyRange(d <= nearRange);
    driver.SetEngineSound(d <= engineSoundRange && !driver.crashed);
}

void TrafficSpawner::CheckSlice(float dt) {
    const int size = static_cast<int>(pool_.size());
    if (size == 0 || !(dt > 0.0f)) return;
    const float interval = std::max(checkInterval, 1e-3f);
    // Fractions of a check carry over between frames. With 16 cars, 0.02 s frames and an interval
    // of 0.25 s, each frame earns 1.28 checks: one is made and 0.28 is kept.
    budget_ += static_cast<float>(size) * dt / interval;
    const int count = std::min(static_cast<int>(budget_), size);
    budget_ -= static_cast<float>(count);
    // After a long frame at most one full round stays owed.
    budget_ = std::min(budget_, static_cast<float>(size));
    for (int k = 0; k < count; ++k) {
        // The pool may have become smaller since the last frame.
        cursor_ = cursor_ % size;
        if (TrafficDriver* driver = pool_[cursor_].get()) Check(*driver);
        ++cursor_;
    }
}

void TrafficSpawner::ServeRespawns() {
    int served = 0;
    while (!respawnQueue_.empty() && served < kRespawnsPerFrame) {
        const int index = respawnQueue_.front();
        respawnQueue_.erase(respawnQueue_.begin());
        TrafficDriver* driver =
            index < static_cast<int>(pool_.size()) ? pool_[index].get() : nullptr;
        // Things may have changed since the request: the car may have been parked, held or
        // righted. Such entries are dropped without using up the frame's quota.
        if (!driver || driver->parked() || driver->keepActive || !driver->upsideDown()) continue;
        Respawn(*driver);
        ++served;
    }
}

void TrafficSpawner::Refill() {
    // The first fill happens before anyone looks; later ones only out of sight, one a frame.
    const int wanted = filled_ ? std::min(active_ + 1, carCount()) : carCount();
    for (const auto& ref : pool_) {
        if (active_ >= wanted) break;
        TrafficDriver* driver = ref.get();
        if (!driver || !driver->parked()) continue;
        const SpawnSpot* spot = ChooseSpot(filled_);
        // The search does not depend on the car, so without a spot the others need not try this
        // frame.
        if (!spot) break;
        driver->Activate(*spot);
        ++active_;
    }
    // Set even if the first fill fell short; the remaining cars then appear out of sight.
    filled_ = true;
}

void TrafficSpawner::Update() {
    const float dt = engine::Time::deltaTime();
    Follow(dt);
    if (pool_.empty()) return;
    active_ = activeCount();
    ServeRespawns();
    CheckSlice(dt);
    Refill();
}

}  // namespace trafficsim
