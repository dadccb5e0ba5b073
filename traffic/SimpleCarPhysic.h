#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine

// The escorted car's body: turns its driver's steering, throttle and brake into torques on
// wheel colliders every physics step, plays a geared engine sound and lights the brake lights.
// Speeds in km/h.
class SimpleCarPhysic : public engine::Behaviour {
public:
    static constexpr float maxSteerAngle = 40.0f;     // degrees at full lock
    static constexpr float brakeLightHold = 2.0f;     // s the lights stay on after braking
    static constexpr float brakingAbove = 0.1f;       // brake command that counts as braking

    std::vector<engine::Ref<engine::WheelCollider>> FrontWheels;  // steered and braked
    std::vector<engine::Ref<engine::WheelCollider>> BackWheels;   // driven and braked
    float speed = 0.0f;  // written by the driver each frame
    bool isBreaking = false;
    float EngineTorque = 1500.0f;
    float brakeTorque = 1500.0f;
    std::vector<float> GearRatio{3.5f, 2.5f, 2.0f, 1.5f, 1.0f};
    int CurrentGear = 0;
    float MaxEngineRPM = 3000.0f;
    float MinEngineRPM = 1000.0f;
    float EngineRPM = 0.0f;
    float RPM = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> brakeLigths;
    engine::Ref<engine::Transform> CoM;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::AudioSource> audioSource;
    float direction = 1.0f;  // 1 forward, -1 backing up
    float gasInput = 0.0f;
    float steerInput = 0.0f;
    float brakeInput = 0.0f;
    bool isBrakingLight = false;
    float timeBrakingLight = 0.0f;  // s, the last brake above 0.1

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    void OnAIUpdate(float steering, float brake, float throttle, float deltaTime);

private:
    void ShiftGears();
    void ShowBrakeLights(bool on);
};
