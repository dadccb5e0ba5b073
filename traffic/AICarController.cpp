/*
 * Drives a car by turning a route or a chased target into steering, gas and brake for its
 * SimpleCarPhysic. Each Update measures and caps the speed, lets Navigate set the wanted inputs,
 * casts the obstacle rays, passes the inputs on through FeedCar and lets Resetting decide between
 * forward and reverse. Because the rays come after Navigate, their result steers the car one frame
 * later. Crashing or finishing only sets a flag, which Navigate answers by braking the car.
 */
#include "traffic/AICarController.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "traffic/ObstacleProbe.h"
#include "traffic/SimpleCarPhysic.h"
#include "vehiclekit/BrakeZone.h"
#include "vehiclekit/WaypointsContainer.h"

using engine::Vector3;
using engine::Mathf::Clamp01;

namespace {

constexpr float kmh = 3.6f;
constexpr float fullLockAngle = 55.0f;  // degrees of bearing that ask for full lock
constexpr float finishedDrag = 0.3f;
constexpr float waitingSteer = 0.05f;  // the small steer of a car outside the game steps
constexpr float stoppedSteer = 0.02f;

// Zero counts as positive, so TurnWheel sees a centred wheel and a negative wish as opposite
// sides; neither of its return branches then moves the wheel.
float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

void AICarController::Awake() {
    myParam2Point = Param2Point();
    carController = GetComponent<SimpleCarPhysic>();
    rigid = GetComponent<engine::Rigidbody>();
    IsCrashed = IsFinnished = false;
    if (crashedSmokes) crashedSmokes->gameObject()->SetActive(false);
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (player) myPlayer = player->transform();
    if (!targetChase) targetChase = myPlayer;
    steerWhenFinish = static_cast<float>(Utils::nbRandomSens());
    SetCurrentMaxSpeed(originalMaxSpeed);
}

// The two values must change together: Update compares in km/h but writes the velocity in m/s. A
// cap of 90 km/h gives 25 m/s.
void AICarController::SetCurrentMaxSpeed(float speedKmh) {
    currentMaxSpeed = speedKmh;
    maximumSpeedDiv36 = speedKmh / kmh;
}

void AICarController::Start() {
    if (_AIType != AIType::FollowWaypoints) return;
    if (!waypointsContainer || waypointsContainer->waypoints.empty()) {
        engine::Debug::LogWarning("AICarController: \"" + gameObject()->name() +
                                  "\" has no route; it stays where it is, braked");
        // Navigate brakes the car on this flag before it reaches PassWaypoint, which would
        // otherwise use the absent route.
        warnedNoRoute_ = true;
        return;
    }
    AimAt(currentWaypoint);
}

// The waypoint's position, put a random distance to its right or left: o = k / 10 - offset / 2
// with k in [0, 10 x offset), so o lies in [-offset / 2, offset / 2) in steps of 0.1 m.
void AICarController::AimAt(int waypoint) {
    const auto& points = waypointsContainer->waypoints;
    // The clamp needs at least one waypoint; Start has checked that before the first call.
    const engine::Transform* w = points[std::clamp(waypoint, 0, static_cast<int>(points.size()) - 1)].get();
    if (!w) return;
    float offset = 0.0f;
    if (OffsetCheckpointPos > 0) {
        const int k = Utils::nbRandom(10 * OffsetCheckpointPos);
        offset = static_cast<float>(k) / 10.0f - static_cast<float>(OffsetCheckpointPos) * 0.5f;
    }
    currentCheckpointPos = w->position() + w->right() * offset;
}

void AICarController::Update() {
    const float dt = engine::Time::deltaTime();
    // Outside these steps the brake is still fed to the car, but neither the standstill count nor
    // the stuck timer runs.
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepWinMission) {
        Stand(steerWhenFinish * waitingSteer);
        FeedCar(dt);
        return;
    }
    if (rigid) {
        const Vector3 v = rigid->velocity();
        Speed = v.magnitude() * kmh;
        // Keeps the direction of travel and replaces only its length. The test for Speed > 0
        // prevents a division by zero under a negative cap, and the max keeps such a cap from
        // throwing the car backwards.
        if (Speed > currentMaxSpeed && Speed > 0.0f)
            rigid->SetVelocity(v / v.magnitude() * std::max(maximumSpeedDiv36, 0.0f));
    }
    if (waitBegin != 0.0f && countBegin != waitBegin) {
        // The min makes the count land exactly on waitBegin, which the != above relies on to end
        // the wait. The inputs stay as they are meanwhile.
        countBegin = std::min(countBegin + dt, waitBegin);
        return;
    }
    if (Speed < 1.0f && !IsFinnished && CrashIfStoped) {
        // The time is not cleared when the car moves again, so a stop of 5 s and a later one of
        // just over 4 s add up to a crash.
        countArreter += dt;
        if (countArreter > standstillCrash) GoingCrash();
    }
    Navigate(dt);
    if (!IsTransparent && AvoidObject) Raycasts();
    FeedCar(dt);
    Resetting(dt);
}

void AICarController::Stand(float steer) {
    steerInput = steer;
    gasInput = 0.0f;
    brakeInput = 1.0f;
}

void AICarController::Navigate(float dt) {
    if (carController) carController->speed = Speed;
    const bool noRoute = _AIType == AIType::FollowWaypoints && warnedNoRoute_;
    if (IsCrashed || IsFinnished || noRoute) {
        if (rigid) rigid->SetDrag(finishedDrag);
        Stand(steerWhenFinish * stoppedSteer);
        return;
    }
    if (_AIType == AIType::FollowWaypoints) {
        FollowRoute();
    } else {
        ChaseTarget(dt);
    }
    SteerAndSpeed();
    // Comes after steering, so a newly chosen waypoint is first steered for in the next frame.
    if (_AIType == AIType::FollowWaypoints) PassWaypoint();
}

void AICarController::FollowRoute() {
    const engine::Transform* car = transform();
    myParam2Point.calculParam(car->position(), currentCheckpointPos, car->eulerAngles().y);
    if (!WaitIfPlayerTooFar || !myPlayer) return;
    const float d = Utils::DistanceFast(myPlayer->position(), car->position());
    // Comparing with the original cap halves it once and not every frame: 100 becomes 50 beyond 90
    // m and returns to 100 within it.
    if (d > 90.0f && currentMaxSpeed == originalMaxSpeed) {
        SetCurrentMaxSpeed(0.5f * originalMaxSpeed);
    } else if (d <= 90.0f && currentMaxSpeed != originalMaxSpeed) {
        SetCurrentMaxSpeed(originalMaxSpeed);
    }
}

void AICarController::ChaseTarget(float dt) {
    const engine::Transform* car = transform();
    // A point 10 m straight ahead serves as the target during BeginForward, and also when there is
    // nothing to chase.
    Vector3 target = car->position() + car->forward() * 10.0f;
    if (BeginForward > 0.0f) {
        BeginForward -= dt;
    } else if (targetChase) {
        target = targetChase->position() + targetChase->forward() * 3.0f;
    }
    myParam2Point.calculParam(car->position(), target, car->eulerAngles().y);
    const float distance = myParam2Point.distanceXZ;
    if (canTroughObject) {
        // At exactly ghostDistance neither line acts. A car that has given up can no longer become
        // a ghost, but one that already is can still turn back.
        if (distance > ghostDistance && !IsTransparent && !IsGiveUp) BecomeGhost(true);
        if (distance < ghostDistance && IsTransparent) BecomeGhost(false);
    }
    if (!IsGiveUp) {
        TimeBeforeGiveUp -= dt;
        if (TimeBeforeGiveUp < 0.0f) {
            // The original cap is lowered too, so a ghost that gave up does not regain its old
            // speed on turning solid: 100 becomes 60 for good.
            originalMaxSpeed *= giveUpShare;
            SetCurrentMaxSpeed(originalMaxSpeed);
            IsGiveUp = true;
        }
    }
    const float side = std::fabs(myParam2Point.angleXZ);
    // Brakes briefly when the target is close but well off to the side; the next test does so for
    // a fast approach with the wheel turned. FeedCar counts the time down.
    if (Speed > 20.0f && distance < 20.0f && side > 25.0f) ForceBrake = 0.2f;
    if (Speed > 120.0f && rayInput == 0.0f && distance < 30.0f && std::fabs(steerInput) > 0.06f)
        ForceBrake = 0.5f;
}

// A ghost passes through everything while far from its target. Its colliders go back to the
// layers they had, not to the player's: the player-only volumes (the water) would act on it.
void AICarController::BecomeGhost(bool ghost) {
    IsTransparent = ghost;
    if (!ghost) {
        SetCurrentMaxSpeed(originalMaxSpeed);
        for (std::size_t i = 0; i < allCollider.size() && i < ownLayers_.size(); ++i) {
            if (allCollider[i]) allCollider[i]->SetLayer(ownLayers_[i]);
        }
        return;
    }
    SetCurrentMaxSpeed(1.5f * originalMaxSpeed);
    if (carController) carController->direction = 1.0f;
    // The rays are not cast for a ghost, so an old rayInput would go on steering it; the stuck
    // timer starts afresh as well.
    resetTime = 0.0f;
    rayInput = 0.0f;
    ignoreWaypointNow = false;
    if (targetChase) {
        const Vector3 to = targetChase->position() - transform()->position();
        // With x before z the angle counts from +z: a target straight along +z gives 0 degrees,
        // one along +x gives 90.
        const float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
        transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    ownLayers_.clear();
    for (const auto& part : allCollider) {
        // An empty entry stores 0 to keep both lists in step by index. The layer must be read
        // before it is overwritten.
        ownLayers_.push_back(part ? part->layer() : 0);
        if (part) part->SetLayer(ghostLayer);
    }
}

void AICarController::SteerAndSpeed() {
    // A bearing of 27.5 degrees asks for half lock; 55 or more asks for all of it.
    const float w = std::clamp(myParam2Point.angleXZ / fullLockAngle, -1.0f, 1.0f);
    const bool forward = !carController || carController->direction == 1.0f;
    // In reverse the steering is mirrored, since the nose swings the other way when the car rolls
    // back.
    float s = -w - rayInput;
    if (forward) s = ignoreWaypointNow ? rayInput : w + rayInput;
    steerInput = std::clamp(s, -1.0f, 1.0f);
    if (inBrakeZone) {
        // A zone asking for no speed at all stops the car.
        const float zone = maximumSpeedInBrakeZone;
        // With a zone speed of 50, a car at 75 brakes at 0.5 without gas, and one at 25 gets gas
        // 0.5 without brake. The test for zone > 0 also guards the division.
        brakeInput = zone > 0.0f ? Clamp01((Speed - zone) / zone) : 1.0f;
        gasInput = zone > 0.0f ? 1.0f - Clamp01(Speed / zone) : 0.0f;
        return;
    }
    // Above the threshold the brake grows with the steer: 0.5 gives 0.325. Gas stays full here, as
    // FeedCar cuts it near the cap.
    brakeInput = Speed >= 25.0f && std::fabs(steerInput) > 0.3f ? 0.65f * std::fabs(steerInput)
                                                                : 0.0f;
    gasInput = 1.0f;
}

// The target is looked at in the car's frame at the car's own height.
void AICarController::PassWaypoint() {
    const engine::Transform* car = transform();
    const Vector3 level{currentCheckpointPos.x, car->position().y, currentCheckpointPos.z};
    if (car->InverseTransformPoint(level).magnitude() >= static_cast<float>(nextWaypointPassRadius))
        return;
    ++currentWaypoint;
    if (currentWaypoint >= static_cast<int>(waypointsContainer->waypoints.size())) {
        ++lap;
        // With nbLap = 1 the last waypoint ends the drive; with 2 the first pass only raises lap
        // to 1 and the route restarts at waypoint 0.
        if (lap >= nbLap) {
            IsFinnished = true;
            return;
        }
        currentWaypoint = 0;
    }
    AimAt(currentWaypoint);
}

void AICarController::Raycasts() {
    const engine::WheelCollider* front =
        carController && !carController->FrontWheels.empty() ? carController->FrontWheels[0].get()
                                                              : nullptr;
    const float height = (front ? front->transform()->position().y : transform()->position().y) +
                         ObstacleProbe::rayHeight;
    const ObstacleProbe::Result probe = ObstacleProbe::Cast(
        *transform(), rigid.get(), height, obstacleLayers,
        {wideRayLength, tightRayLength, sideRayLength});
    raycasting = probe.hit;
    rayInput = probe.hit ? probe.sum : 0.0f;
    // A weak sum is added to the waypoint's steering, while one above 0.1 replaces it when driving
    // forward.
    ignoreWaypointNow = probe.hit && std::fabs(probe.sum) > 0.1f;
}

void AICarController::FeedCar(float dt) {
    if (!carController) return;
    // Full throttle up to 90 % of the cap, none at it; a cap of nothing gives none at all.
    const float share = currentMaxSpeed > 0.0f
                            ? Clamp01(10.0f * (1.0f - Clamp01(Speed / currentMaxSpeed)))
                            : 0.0f;
    carController->gasInput = carController->direction * gasInput * share;
    carController->steerInput =
        TurnWheel(carController->steerInput, steerInput, SteerATT, SteerACC, dt);
    if (ForceBrake > 0.0f) {
        ForceBrake -= dt;
        // The hard brake waits until the wheel is nearly straight; the timer runs down either way.
        if (std::fabs(carController->steerInput) < 0.1f) carController->brakeInput = 200.0f;
    } else {
        carController->brakeInput = brakeInput;
    }
}

// Both steps can act in one frame: from -0.4 towards 0.8 with back 1.5, out 0.3 and dt 0.02, the
// wheel first returns to -0.37, then moves out to -0.364.
float AICarController::TurnWheel(float c, float wanted, float back, float out, float dt) {
    if (Sign(c) != Sign(wanted)) {
        if (c < 0.0f) {
            c = std::min(c + back * dt, 0.0f);
        } else if (c > 0.0f) {
            c -= back * dt;
            if (c < wanted) c = 0.0f;
        }
    }
    if (std::fabs(c) < std::fabs(wanted)) c = engine::Mathf::MoveTowards(c, wanted, out * dt);
    return c;
}

void AICarController::Resetting(float dt) {
    if (!carController) return;
    const float forward =
        rigid ? transform()->InverseTransformDirection(rigid->velocity()).z : 0.0f;
    // Speed is in km/h but forward in m/s. The time adds up over separate slow spells until a
    // reverse ends.
    if (Speed <= 5.0f && forward < 1.0f) resetTime += dt;
    float& direction = carController->direction;
    // After 2 s of slowness the car backs up, until the timer reaches 4 s or it rolls at 20 km/h.
    // The short brake then takes off the backward speed.
    if (resetTime >= 2.0f && direction == 1.0f) direction = -1.0f;
    if (direction == -1.0f && (resetTime >= 4.0f || Speed >= 20.0f)) {
        direction = 1.0f;
        ForceBrake = 0.2f;
        resetTime = 0.0f;
    }
}

void AICarController::OnTriggerEnter(engine::Collider& other) {
    if (const BrakeZone* zone = other.GetComponent<BrakeZone>()) {
        inBrakeZone = true;
        maximumSpeedInBrakeZone = zone->targetSpeed;
    }
}

void AICarController::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<BrakeZone>()) {
        inBrakeZone = false;
        maximumSpeedInBrakeZone = 0.0f;
    }
}

void AICarController::OnCollisionEnter(const engine::Collision& collision) {
    if (!carCanCrash || !collision.gameObject || !collision.gameObject->CompareTag("Player"))
        return;
    // This limit is in m/s, unlike Speed: 10 m/s is 36 km/h.
    if (collision.relativeVelocity.magnitude() > minSpdForCrash) GoingCrash();
}

void AICarController::ForceFinnish() {
    if (Gyrophare) Gyrophare->SetActive(false);
    IsFinnished = true;
}

void AICarController::ForceFinnishCrashed() {
    GoingCrash();
}

void AICarController::GoingCrash() {
    if (IsCrashed) return;
    if (carController && carController->audioSource) carController->audioSource->Stop();
    // Set before the smoke check, so a car without smoke still counts as crashed; the test at the
    // top keeps smoke and sound from starting twice.
    IsCrashed = true;
    if (!crashedSmokes) return;
    crashedSmokes->gameObject()->SetActive(true);
    crashedSmokes->SetEmissionEnabled(true);
    if (auto* sound = crashedSmokes->GetComponent<engine::AudioSource>()) sound->Play();
}
