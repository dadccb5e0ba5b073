/*
 * Passes a driver's commands to the wheels in the physics step and handles sound and lights in the
 * frame step. The driver leaves its commands and speed in the fields; FixedUpdate turns the
 * commands into torques and records braking in isBreaking and timeBrakingLight, which Update then
 * reads for the lights.
 */
#include "traffic/SimpleCarPhysic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

constexpr float rpmPerKmh = 100.0f;
constexpr float basePitch = 0.75f;
constexpr float maxPitch = 2.0f;

}  // namespace

void SimpleCarPhysic::Awake() {
    body = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) {
        audioSource->SetEnabled(true);
        audioSource->Play();
    }
}

void SimpleCarPhysic::OnEnable() {
    ShowBrakeLights(false);
    isBrakingLight = false;
    if (CoM && body) {
        const engine::Vector3 local = CoM->localPosition();
        const engine::Vector3 scale = transform()->localScale();
        // The local position leaves out the car's own scale, so it is multiplied in: 0.3 up on a
        // car scaled by 2 becomes 0.6. The body comes from Awake, which must have run.
        body->SetCenterOfMass({local.x * scale.x, local.y * scale.y, local.z * scale.z});
    }
    CurrentGear = 0;
}

void SimpleCarPhysic::FixedUpdate() {
    OnAIUpdate(steerInput, brakeInput, gasInput, engine::Time::fixedDeltaTime());
}

void SimpleCarPhysic::OnAIUpdate(float steering, float brake, float throttle, float) {
    // Only steering is limited here; brake and throttle scale the torques as given.
    const float steer = std::clamp(steering, -1.0f, 1.0f);
    for (const auto& wheel : FrontWheels) {
        if (!wheel) continue;
        wheel->SetSteerAngle(steer * maxSteerAngle);
        wheel->SetBrakeTorque(brakeTorque * brake);
    }
    for (const auto& wheel : BackWheels) {
        if (!wheel) continue;
        wheel->SetMotorTorque(EngineTorque * throttle);
        wheel->SetBrakeTorque(brakeTorque * brake);
    }
    isBreaking = brake > brakingAbove;
    // Stamped at every braking step, so the hold time counts from the last one, not the first.
    if (isBreaking) timeBrakingLight = engine::Time::time();
}

void SimpleCarPhysic::Update() {
    ShiftGears();
    if (isBreaking && !isBrakingLight) {
        ShowBrakeLights(true);
    } else if (!isBreaking && isBrakingLight &&
               engine::Time::time() - timeBrakingLight > brakeLightHold) {
        ShowBrakeLights(false);
    }
}

// Only the engine's note follows the gears; the torque at the wheels does not.
void SimpleCarPhysic::ShiftGears() {
    if (GearRatio.empty()) return;
    CurrentGear = std::clamp(CurrentGear, 0, static_cast<int>(GearRatio.size()) - 1);
    RPM = speed * rpmPerKmh;
    EngineRPM = RPM * GearRatio[CurrentGear];
    const int gears = static_cast<int>(GearRatio.size());
    if (EngineRPM >= MaxEngineRPM) {
        for (int i = 0; i < gears; ++i) {
            // Takes the lowest gear that stays under the maximum: speed 12 gives RPM 1200, ratios
            // 3.5 and 2.5 reach 4200 and 3000, so 2.0 with 2400 is chosen. If none fits, the gear
            // stays.
            if (RPM * GearRatio[i] < MaxEngineRPM) {
                CurrentGear = i;
                break;
            }
        }
    } else if (EngineRPM <= MinEngineRPM) {
        for (int i = gears - 1; i >= 0; --i) {
            // Searches from the top gear down: at RPM 400 only ratio 3.5, with 1400, lies above
            // 1000.
            if (MinEngineRPM < RPM * GearRatio[i]) {
                CurrentGear = i;
                break;
            }
        }
    }
    // EngineRPM was computed before any shift, so the pitch follows a new gear one frame later. It
    // runs from 0.75 at rest through 1.25 at 1500 to the limit of 2 from 3750 up.
    if (audioSource && MaxEngineRPM > 0.0f)
        audioSource->SetPitch(std::min(std::fabs(EngineRPM / MaxEngineRPM) + basePitch, maxPitch));
}

void SimpleCarPhysic::ShowBrakeLights(bool on) {
    isBrakingLight = on;
    for (const auto& light : brakeLigths) {
        if (light) light->SetActive(on);
    }
}
