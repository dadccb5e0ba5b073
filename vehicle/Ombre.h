#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "world/WorldLayers.h"

class CarPhysics;

// The car's ground shadow and its water spray. The shadow is a plane kept just above the ground
// under the car, tilted with the ground and fading as the car gets higher; the spray comes off
// each side's wheels while they run through water, stronger and louder with speed.
class Ombre : public engine::Behaviour {
public:
    static constexpr float rayHeight = 1.0f;      // m above the car where the ground ray starts
    static constexpr float rayLength = 20.0f;     // m
    static constexpr float shadowLift = 0.06f;    // m above the ground
    static constexpr float tiltFollow = 6.0f;     // inverse speed of the tilt following the ground
    static constexpr float maxSpraySpeed = 6.0f;  // m/s of the spray at full speed

    engine::Ref<engine::GameObject> ombrePlane;
    engine::Ref<engine::GameObject> waterSlip;
    engine::Ref<engine::ParticleSystem> waterSlipL;  // "WheelSlipWaterL"
    engine::Ref<engine::ParticleSystem> waterSlipR;  // "WheelSlipWaterR"
    engine::Ref<engine::AudioSource> waterSound;     // on "SlipWater"
    bool activeWaterSlipL = false;
    bool activeWaterSlipR = false;
    int layerMask = city::WorldLayers::kGroundMask;
    std::shared_ptr<engine::Material> material;
    engine::Color newColor = engine::Color(0.0f, 0.0f, 0.0f, 0.9f);
    engine::RaycastHit hit;

    void Awake() override;
    void Update() override;

    // Side 0 is left, 1 right.
    void UpdateSlipWater(int side, bool on);

private:
    void FindParts();
    void PlaceShadow();
    void FollowSpray();

    engine::Ref<CarPhysics> car_;
    engine::Vector3 shadowUp_ = engine::Vector3::up();
};
