#pragma once

#include <vector>

#include "core/Param2Point.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine
class SimpleCarPhysic;
class WaypointsContainer;

// The escorted car's driver: follows its route from waypoint to waypoint (or, in the second
// mode, chases a target), steers round obstacles seen by the six rays, backs out when stuck,
// keeps to its speed cap, slows in brake zones and before tight turns, and crashes when rammed
// hard or after standing still too long. It drives its SimpleCarPhysic. Speeds in km/h.
class AICarController : public engine::Behaviour {
public:
    enum class AIType { FollowWaypoints, ChasePlayer };

    static constexpr float standstillCrash = 9.0f;  // s of standing still in all
    static constexpr int ghostLayer = 16;
    static constexpr float ghostDistance = 70.0f;   // m
    static constexpr float giveUpShare = 0.6f;

    AIType _AIType = AIType::FollowWaypoints;
    engine::Ref<WaypointsContainer> waypointsContainer;
    int currentWaypoint = 0;
    engine::Ref<engine::Transform> targetChase;
    int obstacleLayers = engine::Physics::AllLayers;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    float originalMaxSpeed = 100.0f;
    int nbLap = 1;
    float waitBegin = 0.0f;
    engine::Ref<engine::GameObject> Gyrophare;
    float SteerATT = 1.5f;
    float SteerACC = 0.3f;
    bool canTroughObject = false;
    bool CrashIfStoped = true;
    bool AvoidObject = true;
    bool WaitIfPlayerTooFar = false;
    std::vector<engine::Ref<engine::GameObject>> allCollider;
    float TimeBeforeGiveUp = 120.0f;
    float BeginForward = 0.0f;
    int lap = 0;
    int nextWaypointPassRadius = 40;
    bool ignoreWaypointNow = false;  // the rays alone steer in this frame
    int OffsetCheckpointPos = 0;
    engine::Vector3 currentCheckpointPos;
    float Speed = 0.0f;
    bool IsCrashed = false;
    bool IsFinnished = false;
    bool IsGiveUp = false;
    bool IsTransparent = false;
    float steerInput = 0.0f;
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float currentMaxSpeed = 100.0f;
    bool carCanCrash = false;
    engine::Ref<engine::ParticleSystem> crashedSmokes;
    float minSpdForCrash = 10.0f;  // m/s of relative speed
    float rayInput = 0.0f;
    bool raycasting = false;
    float resetTime = 0.0f;
    engine::Ref<engine::Rigidbody> rigid;
    float maximumSpeedInBrakeZone = 0.0f;
    float maximumSpeedDiv36 = 0.0f;  // m/s
    bool inBrakeZone = false;
    Param2Point myParam2Point;
    engine::Ref<SimpleCarPhysic> carController;
    float countArreter = 0.0f;
    float countBegin = 0.0f;
    float steerWhenFinish = 1.0f;
    engine::Ref<engine::Transform> myPlayer;
    float ForceBrake = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ForceFinnish();
    void ForceFinnishCrashed();
    void GoingCrash();
    // The cap in effect, and its m/s twin with it.
    void SetCurrentMaxSpeed(float kmh);
    // The wheel's steering `current` one frame on towards `wanted`: back at `back` a second
    // when the wanted side changes, out at `out` a second, never past what is wanted; a wheel
    // already further out on the same side stays.
    static float TurnWheel(float current, float wanted, float back, float out, float dt);

private:
    void Navigate(float dt);
    void FollowRoute();
    void ChaseTarget(float dt);
    void BecomeGhost(bool ghost);
    void SteerAndSpeed();
    void PassWaypoint();
    void AimAt(int waypoint);
    void Raycasts();
    void FeedCar(float dt);
    void Resetting(float dt);
    void Stand(float steer);

    std::vector<int> ownLayers_;  // of allCollider, while a ghost
    bool warnedNoRoute_ = false;
};
