/*
 * Turns a car's position and speed into steering, brake and throttle at a fixed refresh rate
 * rather than on every physics step. FixedUpdate counts down to Refresh, which reads the speed and
 * the roll and passes on to Decide. Decide updates the lane navigation first, since steering,
 * speed limits, the search for a leader and the junction check all read it. The spawner must call
 * Attach before the car can drive, and then moves it between Park and Activate. Cars affect each
 * other only through the occupancy in the shared network.
 */
#include "trafficsim/TrafficDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "trafficsim/GapSearch.h"
#include "trafficsim/JunctionGate.h"
#include "trafficsim/LaneNavigation.h"
#include "trafficsim/PathSteering.h"
#include "trafficsim/SpeedPlanner.h"
#include "trafficsim/TrafficNetwork.h"
#include "trafficsim/TrafficSpawner.h"

namespace trafficsim {

namespace {
// Inside this distance before its stop line plus the stopping distance a car decides whether
// it may cross, and takes the junction if so.
constexpr float kCommitMargin = 8.0f;
constexpr float kMinReach = 40.0f;
}  // namespace

void TrafficDriver::AddCommandCallback(Command command) {
    if (command) commands_.push_back(std::move(command));
}

void TrafficDriver::SetSpeedQuery(SpeedQuery query) {
    speedQuery_ = std::move(query);
}

void TrafficDriver::SetRangeCallbacks(RangeCallback nearRange, RangeCallback farRange) {
    nearRange_ = std::move(nearRange);
    farRange_ = std::move(farRange);
}

// The spawner calls this at each check that leaves the car out, not only when the range changes,
// so the callbacks must bear being repeated.
void TrafficDriver::NotifyRange(bool nearRange) {
    const RangeCallback& call = nearRange ? nearRange_ : farRange_;
    if (call) call();
}

// Runs again when the spawner gets a new graph, and each time draws a fresh id from the network
// given. The index must be set before ResetTimer, which derives the car's phase from it.
void TrafficDriver::Attach(TrafficSpawner* spawner, std::shared_ptr<TrafficNetwork> network,
                           int index) {
    spawner_ = spawner;
    network_ = std::move(network);
    index_ = index;
    nav_ = GetComponent<LaneNavigation>();
    engineSound_ = GetComponent<engine::AudioSource>();
    if (nav_ && network_) nav_->Attach(network_, network_->NewId());
    ResetTimer();
}

void TrafficDriver::Awake() {
    if (!nav_) nav_ = GetComponent<LaneNavigation>();
    engineSound_ = GetComponent<engine::AudioSource>();
}

// Spreads the cars over ten phases of the interval so they do not all refresh on the same step. At
// 0.1 s, index 0 first runs after 0.01 s and index 9 after 0.1 s; index 10 shares the phase of
// index 0.
void TrafficDriver::ResetTimer() {
    const float interval = std::max(refreshTime, 0.0f);
    countdown_ = interval * static_cast<float>(index_ % 10 + 1) / 10.0f;
    sinceRefresh_ = 0.0f;
}

void TrafficDriver::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    sinceRefresh_ += dt;
    countdown_ -= dt;
    if (countdown_ > 0.0f) return;
    // Adding to the countdown instead of resetting it keeps the overshoot, so the average rate
    // holds. An interval shorter than a step becomes one step.
    countdown_ += std::max(refreshTime, dt);
    // With a refreshTime of 0 the countdown starts at 0 and the sum above ends at 0 again, so it
    // is started afresh.
    if (countdown_ <= 0.0f) countdown_ = std::max(refreshTime, dt);
    const float elapsed = sinceRefresh_;
    sinceRefresh_ = 0.0f;
    Refresh(elapsed);
}

// The band counts roll from 0 to 360: a 10 degree lean one way reads 10, the other way 350, and
// both are upright.
bool TrafficDriver::MeasureUpsideDown() const {
    if (crashed) return true;
    const float roll = transform()->eulerAngles().z;
    return roll >= 60.0f && roll <= 310.0f;
}

void TrafficDriver::Refresh(float elapsed) {
    float carSpeed = 0.0f;
    if (speedQuery_) speedQuery_(carSpeed);
    const float speed = std::isfinite(carSpeed) ? carSpeed * kSpeedUnit : 0.0f;
    upsideDown_ = MeasureUpsideDown();
    upsideDownTime_ = upsideDown_ ? upsideDownTime_ + elapsed : 0.0f;
    // The request is repeated at every refresh while the car stays over; the spawner drops
    // duplicates.
    if (upsideDown_ && spawner_ && upsideDownTime_ > spawner_->respawnTime)
        spawner_->RequestRespawn(*this);
    Decide(speed);
}

// A car that cannot be placed on a lane gets full brake and straight wheels. Otherwise the target
// only ever shrinks, from cruise and bends to the leader and then the junction, before it becomes
// pedals.
void TrafficDriver::Decide(float speed) {
    LaneNavigation* nav = nav_.get();
    if (!network_ || !nav || !nav->isActiveAndEnabled()) {
        Send(0.0f, 1.0f, 0.0f);
        return;
    }
    const engine::Transform* t = transform();
    const double now = engine::Time::timeAsDouble();
    nav->Track(t->position(), speed, now);
    if (!nav->placed()) {
        Send(0.0f, 1.0f, 0.0f);
        return;
    }
    const LaneGraph& graph = network_->graph();
    const LanePoint aim = nav->PointAhead(PathSteering::LookAhead(speed));
    const float steer =
        PathSteering::Steer(steeringResponse, t->position(), t->forward(), aim.position, speed);
    // The view grows with speed so that a stop always fits in it: at 20 m/s the stopping distance
    // is about 69 m and the reach 89 m.
    const float reach = std::max(kMinReach, SpeedPlanner::StoppingDistance(speed) + 20.0f);
    float target = std::min(SpeedPlanner::Cruise(graph, nav->lane()),
                            SpeedPlanner::ForBends(graph, *nav, reach));
    const GapSearch::Leader leader = GapSearch::Ahead(*network_, *nav, reach, now);
    if (leader.found)
        target = std::min(target, SpeedPlanner::BehindLeader(leader.gap, leader.speed));
    target = JunctionLimit(speed, target);
    const SpeedPlanner::Pedals pedals = SpeedPlanner::Control(speed, target);
    Send(steer, pedals.brake, pedals.throttle);
}

// Lowers the target only while the car is close to a junction it has not reserved. At 10 m/s the
// stopping distance is about 20.3 m, so it starts asking 28.3 m before the lane's end. Until the
// gate agrees it gets the speed that still stops at the line, and asks again at the next refresh.
float TrafficDriver::JunctionLimit(float speed, float target) {
    const LaneGraph& graph = network_->graph();
    LaneOccupancy& occupancy = network_->occupancy();
    LaneNavigation& nav = *nav_;
    const int id = nav.id();
    const LaneGraph::Lane& lane = graph.lane(nav.lane());
    if (lane.isConnector()) {
        // Already crossing: hold the junction until off it, asked for or not.
        if (occupancy.ReservedBy(id) != lane.junction)
            occupancy.Reserve(lane.junction, id, nav.lane());
        return target;
    }
    if (lane.endJunction < 0 || nav.route().empty()) return target;
    const int connector = nav.route().front();
    if (!graph.lane(connector).isConnector() || occupancy.ReservedBy(id) == lane.endJunction)
        return target;
    const float distance = lane.length - nav.along();
    if (distance > SpeedPlanner::StoppingDistance(speed) + kCommitMargin) return target;
    const float stop = std::min(target, SpeedPlanner::ToStop(distance));
    // Queued behind another car of this lane: that one asks first.
    if (occupancy.On(nav.lane()).back().id != id) return stop;
    const double now = engine::Time::timeAsDouble();
    if (!JunctionGate::MayEnter(*network_, id, nav.lane(), connector, distance, speed, now))
        return stop;
    // Reserving makes the next refreshes return early above, so the gate is not asked twice for
    // the same crossing.
    occupancy.Reserve(lane.endJunction, id, connector);
    return target;
}

void TrafficDriver::Send(float steering, float brake, float throttle) {
    // A callback may subscribe another; walk by index.
    for (size_t i = 0; i < commands_.size(); ++i)
        commands_[i](steering, brake, throttle, upsideDown_);
}

// The last command goes out while the object is still active. A car already parked sends nothing
// more.
void TrafficDriver::Park() {
    if (parked_) return;
    parked_ = true;
    Send(0.0f, 0.0f, 0.0f);
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    gameObject()->SetActive(false);
}

// Clears the crash and upside-down state of the previous outing, or the car would soon ask for
// another respawn. The object is activated last, when position, lane and timer are set.
void TrafficDriver::Activate(const SpawnSpot& spot) {
    transform()->SetPositionAndRotation(spot.position,
                                        engine::Quaternion::LookRotation(spot.direction));
    crashed = false;
    upsideDown_ = false;
    upsideDownTime_ = 0.0f;
    parked_ = false;
    if (nav_) nav_->PlaceAt(spot.lane, spot.along);
    ResetTimer();
    // Silent until the spawner finds it near enough to be heard.
    SetEngineSound(false);
    gameObject()->SetActive(true);
}

void TrafficDriver::SetEngineSound(bool on) {
    if (engineSound_ && engineSound_->enabled() != on) engineSound_->SetEnabled(on);
}

}  // namespace trafficsim
