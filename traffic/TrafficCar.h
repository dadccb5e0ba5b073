#pragma once

#include <vector>

#include "core/Config.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "vehicle/ITouchedByPlayer.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Renderer;
class Rigidbody;
class WheelCollider;
struct Collision;
}  // namespace engine
namespace trafficsim {
class LaneNavigation;
class TrafficDriver;
}  // namespace trafficsim
class ArrestAiController;
class ArrestMissionBase;

// A car of the city's traffic: the body the traffic package's driver steers, with a detailed
// model on wheels near the player and a light one far away that moves itself along its
// heading and is glued to the ground by a ray every RefreshTime. It crashes, pauses with the
// traffic, and carries the arrest status that makes it a suspect and, fleeing, hands it to the
// suspect AI. Speeds in m/s; the light model's turn rate in degrees per second.
class TrafficCar : public engine::Behaviour, public ITouchedByPlayer {
public:
    using ArrestStatusType = Config::ArrestStatusType;

    // Above this lane limit (m/s) a lane counts as unlimited and cars cruise faster.
    static constexpr float unlimitedLaneLimit = 500.0f;
    static constexpr float unlimitedSpeedFactor = 1.53f;
    static constexpr float trafficTorque = 1500.0f;
    static constexpr float fleeingTorque = 2300.0f;
    static constexpr float maxSteerAngle = 45.0f;      // degrees, traffic driving
    static constexpr float fleeingSteerAngle = 30.0f;  // degrees
    static constexpr float groundRayLength = 5.0f;     // m, from 1 m above the car
    // A second ray from this high finds ground the car has sunk below (m).
    static constexpr float recoverRayHeight = 30.0f;

    bool CanBeArrested = false;
    ArrestStatusType ArrestStatus = ArrestStatusType::None;
    engine::Ref<engine::GameObject> ArrestBeacon;
    engine::Ref<engine::Renderer> ArrestBeaconRenderer;
    engine::Ref<ArrestMissionBase> myArrestMission;
    bool superSimplePhysics = false;
    engine::Ref<engine::GameObject> RealCar;
    engine::Ref<engine::GameObject> ImposterCar;
    std::vector<engine::Ref<engine::WheelCollider>> FrontWheels;
    std::vector<engine::Ref<engine::WheelCollider>> BackWheels;
    float MaxSpeed = 13.0f;
    float currentMaxSpeed = 13.0f;
    float mySpeed = 0.0f;
    bool upSideDown = false;
    bool carCanCrash = false;
    bool isBreaking = false;
    float EngineTorque = 600.0f;
    float maxAcceleration = 5.0f;
    float brakeTorque = 400.0f;
    float vitesseXZ_imposter = 0.0f;
    float goalVitesseXZ_imposter = 0.0f;
    float accXZ_imposter = 0.1f;
    float turnSpeed_imposter = 3.0f;
    bool crashed = false;
    engine::Ref<engine::ParticleSystem> crashedSmokes;
    float minSpdForCrash = 10.0f;
    engine::Ref<engine::Transform> CoM;
    engine::Ref<engine::Rigidbody> body;
    float steering = 0.0f;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<trafficsim::TrafficDriver> trafficAI;
    engine::Ref<trafficsim::LaneNavigation> trafficNav;
    engine::Ref<ArrestAiController> arrestAI;
    float lastSpeed = 0.0f;
    float myAccel = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 currentSpeed_imposter;
    int layerMask = 0xE200;
    engine::RaycastHit groundHit;
    float groundDistance = 0.0f;
    float RefreshTime = 0.15f;
    float countRefreshTime = 0.0f;
    bool isPause = false;

    void SetArrestStatus(ArrestStatusType s);
    ArrestStatusType GetArrestStatus() const { return ArrestStatus; }
    void SetPause(bool yes, bool setSpeedInit);
    void MakeItReal(bool yes);
    void UpdateMaxSpeed();
    void OnAIUpdate(float steering, float brake, float throttle, bool isUpSideDown);
    void OnAIUpdateArrest(float steering, float brake, float throttle);
    void OnCloserRange();
    void OnFarRange();
    void UpdateCarSpeed(float& carSpeed) const;
    void ForceFinnishCrashed(bool iswater);
    void GoingCrash();

    // The player's car ran into this one: it takes its physical form, so the momentum rule
    // never leaves a light car without its kinematic body.
    void OnTouchedByPlayer() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void TrafficUpdate(float dt);
    void RealStep(float dt);
    void ImposterStep(float dt);
    void ApproachTargetSpeed(float dt);
    void CastGround();
    void UpdatePitch();
    void TellDriverHowItSteers();
    void DamageMission(const engine::Collision& collision);
    static bool Tagged(const engine::Collision& collision, std::string_view tag);
    float WheelBase() const;
};
