#pragma once

#include "core/Param2Point.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
}
class AITargetAllContainer;
class TrafficCar;

// Drives a fleeing suspect: from waypoint to waypoint of the network, around obstacles seen by
// six rays, backing out when stuck, slower near waypoints and in hard turns, and never faster
// than its cap. Disabled outside the chase. Speeds in km/h, times in seconds.
class ArrestAiController : public engine::Behaviour {
public:
    static constexpr float nextWaypointDistance = 12.0f;  // m
    static constexpr float slowDownDistance = 30.0f;      // m
    static constexpr float playerFarDistance = 90.0f;     // m, ground-plane Manhattan

    int obstacleLayers = engine::Physics::AllLayers;
    int wideRayLength = 20;
    int tightRayLength = 20;
    int sideRayLength = 3;
    bool WaitIfPlayerTooFar = false;
    float Speed = 0.0f;
    int isWaitingPlayer = -1;
    float steerInput = 0.0f;
    float gasInput = 0.0f;
    float gasDirection = 1.0f;
    float currentMaxSpeed = 100.0f;
    float coefMaxSpeed = 1.0f;
    float ignoreWaypointNow = 0.0f;
    float arrestSpeedCoef = 0.0f;
    engine::Ref<engine::Transform> currentCheckpoint;
    float carSteer = 0.0f;
    float carGas = 0.0f;
    float carBrake = 0.0f;
    float rayInput = 0.0f;
    bool raycasting = false;
    float resetTime = 0.0f;
    engine::Ref<engine::Transform> Wheel0;
    engine::Ref<engine::Rigidbody> rigid;
    Param2Point myParam2Point;
    engine::Ref<TrafficCar> carController;
    engine::Ref<engine::Transform> myPlayer;
    float originalMaxSpeed = 76.0f;
    engine::Ref<AITargetAllContainer> myCheckpointsContainer;
    float ForceBrake = 0.0f;
    float ForceTurn = 0.0f;
    int ForceTurnSens = 1;

    void InitCheckPoint();
    void SetSpeedCoef(float c);
    void SetCurrentMaxSpeed(float s);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Navigate(float dt);
    void WaitForPlayer();
    void FixedRaycasts(float dt);
    void FeedCar(float dt);
    void Resetting(float dt);
    engine::Transform* FindPlayer();
};
