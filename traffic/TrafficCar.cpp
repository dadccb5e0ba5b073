/*
 * Drives one traffic car in either of two forms: a dynamic body on wheel colliders, or a kinematic
 * one whose pose is computed each physics step. The driver's callbacks store steering and braking
 * and, in the wheeled form, set the wheels. FixedUpdate then measures the speed or moves the light
 * car. MakeItReal is the one switch between the forms, carrying speed across and telling the
 * driver which steering model applies. A fleeing suspect bypasses the traffic step, its commands
 * arriving through OnAIUpdateArrest. Awake has to run before OnEnable, which relies on the
 * references and scaled rates it sets.
 */
#include "traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "core/CosSinFast.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "traffic/ArrestAiController.h"
#include "traffic/ArrestMissionBase.h"
#include "trafficsim/LaneNavigation.h"
#include "trafficsim/TrafficDriver.h"

using engine::Vector3;

// --- set-up -------------------------------------------------------------------------------

void TrafficCar::Awake() {
    // The fields hold rates per 0.02 s step, here turned into rates per second: the defaults 0.1
    // and 3 become 5 m/s² and 150 degrees/s. A second run would scale them again.
    accXZ_imposter *= 50.0f;
    turnSpeed_imposter *= 50.0f;
    myTransform = transform();
    if (!body) body = GetComponent<engine::Rigidbody>();
    trafficAI = GetComponent<trafficsim::TrafficDriver>();
    trafficNav = GetComponent<trafficsim::LaneNavigation>();
    arrestAI = GetComponent<ArrestAiController>();
    audioSource = GetComponent<engine::AudioSource>();
    if (ArrestBeacon) ArrestBeacon->SetActive(false);
    groundHit.normal = Vector3::up();
}

void TrafficCar::Start() {
    if (!trafficAI) return;
    trafficAI->AddCommandCallback(
        [this](float s, float b, float t, bool u) { OnAIUpdate(s, b, t, u); });
    trafficAI->SetSpeedQuery([this](float& speed) { UpdateCarSpeed(speed); });
    trafficAI->SetRangeCallbacks([this] { OnCloserRange(); }, [this] { OnFarRange(); });
}

// Resets a car for another outing in light form. The speed MakeItReal reads from the body is
// overwritten below by half the cruising speed, 6.5 m/s for the default 13, so UpdateMaxSpeed has
// to come first.
void TrafficCar::OnEnable() {
    MakeItReal(false);
    SetArrestStatus(ArrestStatusType::None);
    if (body && CoM)
        body->SetCenterOfMass(Vector3::Scale(CoM->localPosition(), myTransform->localScale()));
    crashed = false;
    if (crashedSmokes) {
        Utils::EnableEmission(crashedSmokes.get(), false);
        crashedSmokes->gameObject()->SetActive(false);
    }
    UpdateMaxSpeed();
    vitesseXZ_imposter = currentMaxSpeed * 0.5f;
    const int index = trafficAI ? trafficAI->poolIndex() : 0;
    // Starting at or above RefreshTime makes the first light step cast a ray at once. The part
    // that depends on the pool index stays in the counter, so later rays of different cars tend to
    // fall on different steps: index 3 starts at 0.195 and keeps 0.045 plus the step.
    countRefreshTime = RefreshTime + RefreshTime * static_cast<float>(index) / 10.0f;
}

float TrafficCar::WheelBase() const {
    if (FrontWheels.empty() || BackWheels.empty() || !FrontWheels[0] || !BackWheels[0]) return 2.6f;
    const float front = FrontWheels[0]->transform()->localPosition().z;
    const float back = BackWheels[0]->transform()->localPosition().z;
    // The half-metre floor keeps the driver from being given a zero wheelbase when the axles
    // coincide.
    return std::max(std::fabs(front - back), 0.5f);
}

void TrafficCar::TellDriverHowItSteers() {
    if (!trafficAI) return;
    trafficsim::SteeringResponse& r = trafficAI->steeringResponse;
    r.kind = superSimplePhysics ? trafficsim::SteeringResponse::Kind::YawRate
                                : trafficsim::SteeringResponse::Kind::WheelAngle;
    r.maxAngle = maxSteerAngle;
    r.wheelBase = WheelBase();
    r.yawRate = turnSpeed_imposter;
}

// --- status and models --------------------------------------------------------------------

void TrafficCar::SetArrestStatus(ArrestStatusType s) {
    ArrestStatus = s;
    // The spawner must not park or respawn a suspect: re-activating it would end the call.
    if (trafficAI) trafficAI->keepActive = s != ArrestStatusType::None;
    if (s == ArrestStatusType::Run) {
        if (trafficAI) trafficAI->SetEnabled(false);
        if (trafficNav) trafficNav->SetEnabled(false);
        if (arrestAI) {
            arrestAI->InitCheckPoint();
            arrestAI->SetEnabled(true);
        }
        MakeItReal(true);
        EngineTorque = fleeingTorque;
    } else if (s == ArrestStatusType::None) {
        if (trafficAI) trafficAI->SetEnabled(true);
        if (trafficNav) trafficNav->SetEnabled(true);
        if (arrestAI) arrestAI->SetEnabled(false);
        EngineTorque = trafficTorque;
    }
}

// Speed crosses over before the body changes kind: going real, the body receives the light form's
// last velocity; going light, the body's speed is read back as a plain magnitude, since heading
// comes from the pose.
void TrafficCar::MakeItReal(bool yes) {
    if (RealCar) RealCar->SetActive(yes);
    if (ImposterCar) ImposterCar->SetActive(!yes);
    if (body) {
        if (yes) {
            body->SetVelocity(currentSpeed_imposter);
        } else {
            vitesseXZ_imposter = body->velocity().magnitude();
        }
    }
    superSimplePhysics = !yes;
    if (body) body->SetIsKinematic(!yes);
    TellDriverHowItSteers();
}

void TrafficCar::UpdateMaxSpeed() {
    const float limit = trafficNav ? trafficNav->currentSpeedLimit() : 0.0f;
    // With the default 13 m/s, an unlimited lane gives 13 × 1.53 = 19.89 m/s. Without navigation
    // the limit counts as 0 and MaxSpeed applies.
    currentMaxSpeed = limit > unlimitedLaneLimit ? MaxSpeed * unlimitedSpeedFactor : MaxSpeed;
}

void TrafficCar::SetPause(bool yes, bool setSpeedInit) {
    isPause = yes;
    if (yes) return;
    if (setSpeedInit) {
        if (body && myTransform) body->SetVelocity(myTransform->forward() * 10.0f);
        vitesseXZ_imposter = 10.0f;
    }
    if (arrestAI) arrestAI->coefMaxSpeed = 1.0f;
}

void TrafficCar::OnCloserRange() {
    // The form is checked first because repeating MakeItReal(true) would put an outdated light
    // velocity on a moving body. Crashed cars and fleeing suspects keep the form they have.
    if (ArrestStatus != ArrestStatusType::Run && !crashed && superSimplePhysics) MakeItReal(true);
}

void TrafficCar::OnFarRange() {
    if (ArrestStatus != ArrestStatusType::Run && !crashed && !superSimplePhysics) MakeItReal(false);
}

void TrafficCar::OnTouchedByPlayer() {
    if (superSimplePhysics) MakeItReal(true);
}

void TrafficCar::UpdateCarSpeed(float& carSpeed) const {
    carSpeed = mySpeed / trafficsim::TrafficDriver::kSpeedUnit;
}

// --- commands -----------------------------------------------------------------------------

void TrafficCar::OnAIUpdate(float steer, float brake, float throttle, bool isUpSideDown) {
    steering = steer;
    upSideDown = isUpSideDown;
    UpdateMaxSpeed();
    if (!superSimplePhysics) {
        const float product = EngineTorque * throttle;
        const float motor = crashed || isPause || product < 0.0f ? 0.0f : product;
        const float brakes = crashed || isPause ? brakeTorque : brakeTorque * brake;
        const float angle = crashed ? 0.0f : std::clamp(steer, -1.0f, 1.0f) * maxSteerAngle;
        for (const auto& w : FrontWheels) {
            if (!w) continue;
            w->SetSteerAngle(angle);
            w->SetBrakeTorque(brakes);
        }
        // Cutting the drive at the speed limit is what caps a wheeled car; the brakes are left
        // alone, so it coasts down.
        const float drive = mySpeed < currentMaxSpeed ? motor : 0.0f;
        for (const auto& w : BackWheels) {
            if (!w) continue;
            w->SetBrakeTorque(brakes);
            w->SetMotorTorque(drive);
        }
    }
    isBreaking = brake > 0.0f;
}

void TrafficCar::OnAIUpdateArrest(float steer, float brake, float throttle) {
    const float s = std::clamp(steer, -1.0f, 1.0f);
    const float brakes = crashed ? brakeTorque * 150.0f : brakeTorque * brake;
    for (const auto& w : FrontWheels) {
        if (!w) continue;
        w->SetSteerAngle(crashed ? 0.0f : s * fleeingSteerAngle);
        w->SetBrakeTorque(brakes);
    }
    for (const auto& w : BackWheels) {
        if (!w) continue;
        w->SetMotorTorque(crashed ? 0.0f : EngineTorque * throttle * 1.3f);
        w->SetBrakeTorque(brakes);
    }
    isBreaking = brake > 0.0f;
}

// --- physics step -------------------------------------------------------------------------

void TrafficCar::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // Written this way the test also rejects NaN; RealStep divides by dt.
    if (!(dt > 0.0f)) return;
    if (ArrestStatus == ArrestStatusType::Run) {
        mySpeed = body ? body->velocity().magnitude() : 0.0f;
        UpdatePitch();
        return;
    }
    TrafficUpdate(dt);
}

void TrafficCar::TrafficUpdate(float dt) {
    // A crashed or overturned car is not moved by code even if still light, because RealStep only
    // measures speed and adjusts drag.
    if (crashed || !superSimplePhysics || upSideDown) {
        RealStep(dt);
    } else {
        ImposterStep(dt);
    }
    lastSpeed = mySpeed;
    UpdatePitch();
}

void TrafficCar::RealStep(float dt) {
    if (!body) return;
    mySpeed = body->velocity().magnitude();
    myAccel = (mySpeed - lastSpeed) / dt;
    // Drag acts as a soft limit on acceleration: it grows by 5 per second while the car gains
    // speed faster than maxAcceleration, then shrinks towards 0.1. The floor rises with speed, for
    // example 0.2 at 25 m/s.
    float drag = body->drag();
    if (myAccel > maxAcceleration) {
        drag += 5.0f * dt;
    } else if (drag > 0.1f) {
        drag -= 5.0f * dt;
    }
    drag = std::max(drag, mySpeed / 125.0f);
    body->SetDrag(drag);
}

void TrafficCar::ApproachTargetSpeed(float dt) {
    // Steering lowers the goal speed: 0.25 halves it, and from 0.4 upwards it stays at a fifth,
    // 2.6 m/s out of 13. Braking or a pause makes it zero.
    const float spread = std::clamp(1.0f - std::fabs(2.0f * steering), 0.2f, 1.0f);
    goalVitesseXZ_imposter = isBreaking || isPause ? 0.0f : currentMaxSpeed * spread;
    if (vitesseXZ_imposter < goalVitesseXZ_imposter) {
        vitesseXZ_imposter =
            std::min(vitesseXZ_imposter + accXZ_imposter * dt, goalVitesseXZ_imposter);
    } else if (vitesseXZ_imposter > goalVitesseXZ_imposter) {
        // Slowing goes twice as fast as speeding up.
        vitesseXZ_imposter =
            std::max(vitesseXZ_imposter - 2.0f * accXZ_imposter * dt, goalVitesseXZ_imposter);
    }
    // When the car leaves an unlimited lane this drops its speed to the new maximum at once,
    // without the gradual slowing above.
    vitesseXZ_imposter = std::clamp(vitesseXZ_imposter, 0.0f, std::max(currentMaxSpeed, 0.0f));
}

void TrafficCar::CastGround() {
    // The ray starts a metre above the car along its own up axis, so a distance of 1 means it
    // stands exactly on the ground.
    const Vector3 position = myTransform->position();
    const Vector3 up = myTransform->up();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(position + up, -up, hit, groundRayLength, layerMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        groundDistance = hit.distance;
        groundHit = hit;
        return;
    }
    // A miss counts as ground 5 m away, which makes ImposterStep drop the car at (5 - 1) × 10 = 40
    // m/s until a later ray hits.
    groundDistance = groundRayLength;
    // Sunk more than a metre, the car's own ray starts under the surface and would never find
    // it again: look from high above, and put the car back on any ground found over it.
    const Vector3 top{position.x, position.y + recoverRayHeight, position.z};
    // The ray stops a metre above the car, so only ground higher than that can lift it.
    if (engine::Physics::Raycast(top, Vector3::down(), hit, recoverRayHeight - 1.0f, layerMask,
                                 engine::QueryTriggerInteraction::Ignore)) {
        myTransform->SetPosition({position.x, hit.point.y, position.z});
        groundDistance = 1.0f;
        groundHit = hit;
    }
}

void TrafficCar::ImposterStep(float dt) {
    // One pose write per step: the yaw, the move and the tilt are put together first.
    const engine::Quaternion rotation =
        myTransform->rotation() *
        engine::Quaternion::Euler(0.0f, turnSpeed_imposter * dt * steering, 0.0f);
    ApproachTargetSpeed(dt);
    countRefreshTime += dt;
    if (countRefreshTime >= RefreshTime) {
        countRefreshTime -= RefreshTime;
        CastGround();
    }
    const float yaw = rotation.eulerAngles().y * engine::Mathf::Deg2Rad;
    // Height is corrected at ten times the error: a distance of 1.2 gives -2 m/s. The error is
    // held between rays, so over 0.15 s on level ground it overshoots by about half and settles in
    // shrinking swings. A RefreshTime of 0.2 s or more would no longer settle.
    currentSpeed_imposter = {vitesseXZ_imposter * CosSinFast::Sine(yaw),
                             (groundDistance - 1.0f) * -10.0f,
                             vitesseXZ_imposter * CosSinFast::Cose(yaw)};
    // Position is read only now because CastGround may have just lifted the car.
    const Vector3 position = myTransform->position() + currentSpeed_imposter * dt;
    engine::Quaternion tilted = rotation;
    if (groundHit.normal.sqrMagnitude() > 0.5f) {
        const engine::Quaternion onGround =
            engine::Quaternion::FromToRotation(rotation * Vector3::up(), groundHit.normal) *
            rotation;
        // Closes 8 percent of the gap to the ground's slope in a 0.02 s step, so a change of
        // normal does not snap the car over.
        tilted = engine::Quaternion::Lerp(rotation, onGround, 4.0f * dt);
    }
    myTransform->SetPositionAndRotation(position, tilted);
    mySpeed = vitesseXZ_imposter;
}

void TrafficCar::UpdatePitch() {
    if (!audioSource || !audioSource->enabled() || MaxSpeed == 0.0f) return;
    // Standing still gives 0.75 and MaxSpeed gives 1.75; the cap of 2 is reached on unlimited
    // lanes.
    audioSource->SetPitch(std::min(std::fabs(mySpeed / MaxSpeed) + 0.75f, 2.0f));
}

// --- crashes ------------------------------------------------------------------------------

void TrafficCar::GoingCrash() {
    // Further hits return here, so the smoke and crash sound start once per crash.
    if (crashed) return;
    if (audioSource && audioSource->isActiveAndEnabled()) audioSource->Stop();
    crashed = true;
    if (trafficAI) trafficAI->crashed = true;
    if (!crashedSmokes) return;
    crashedSmokes->gameObject()->SetActive(true);
    Utils::EnableEmission(crashedSmokes.get(), true);
    crashedSmokes->Play();
    if (auto* sound = crashedSmokes->GetComponent<engine::AudioSource>()) sound->Play();
}

void TrafficCar::ForceFinnishCrashed(bool iswater) {
    if (iswater) {
        const Vector3 at =
            crashedSmokes ? crashedSmokes->transform()->position() : myTransform->position();
        engine::Resources::Instantiate("WatterSplash", at, engine::Quaternion::identity());
    }
    GoingCrash();
}

// Looks at the rigidbody's object too, since the collider that was hit may sit on an untagged
// child.
bool TrafficCar::Tagged(const engine::Collision& collision, std::string_view tag) {
    if (collision.gameObject && collision.gameObject->CompareTag(tag)) return true;
    return collision.rigidbody && collision.rigidbody->gameObject()->CompareTag(tag);
}

void TrafficCar::OnCollisionEnter(const engine::Collision& collision) {
    if (ArrestStatus == ArrestStatusType::None) {
        const bool hardHitByPlayer = Tagged(collision, "Player") && carCanCrash &&
                                     collision.relativeVelocity.magnitude() > minSpdForCrash;
        if (hardHitByPlayer || Tagged(collision, "TrafficCar")) {
            GoingCrash();
            // A wreck needs the dynamic body, as crashed cars are no longer moved by ImposterStep
            // and OnCloserRange refuses them.
            if (superSimplePhysics) MakeItReal(true);
        }
    }
    DamageMission(collision);
}

void TrafficCar::OnCollisionStay(const engine::Collision& collision) {
    DamageMission(collision);
}

void TrafficCar::DamageMission(const engine::Collision& collision) {
    if (ArrestStatus == ArrestStatusType::None || !myArrestMission) return;
    if (Tagged(collision, "Player")) myArrestMission->SetCarDamage();
}
