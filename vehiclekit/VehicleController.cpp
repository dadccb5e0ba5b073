/*
 * Drives the player's car from its pedal and steering inputs. Awake claims the single instance and
 * prepares body, wheels and friction; Update may refill the inputs from the drive buttons.
 * FixedUpdate cleans the inputs, measures the speed once and runs steering, drive, ground grip,
 * anti-roll, stability control, speed cap and skid detection in that order. Ground grip is scaled
 * from the base curves that ApplyPreset saved. LateUpdate only poses the wheel models, while
 * callbacks report crashes, skids and exhaust flames.
 */
#include "vehiclekit/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "vehiclekit/VehicleInputSource.h"

using engine::Vector3;
using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

namespace {

constexpr float KmhPerMs = 3.6f;
// The engine's drive fades over the last km/h below the top speed instead of cutting off.
constexpr float GovernorBand = 8.0f;
// Skid smoke and sound need the car to be moving (m/s).
constexpr float SkidMinSpeed = 2.0f;

// A controller marked for destruction can still be referenced; treating it as gone lets a new car
// take the slot at once.
bool LiveInstance(const engine::Ref<VehicleController>& ref) {
    return ref && !ref->destroyRequested() && !ref->gameObject()->destroyRequested();
}

}  // namespace

void VehicleController::Awake() {
    // The newcomer gives way: it removes its whole object and returns before touching the slot.
    if (LiveInstance(instance_) && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    body_ = GetComponent<engine::Rigidbody>();
    if (!body_) {
        engine::Debug::LogError("VehicleController '" + gameObject()->name() +
                                "' needs a Rigidbody on its object");
        return;
    }
    body_->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    if (centerOfMass) body_->SetCenterOfMass(*centerOfMass);
    maximumBrideSpeed = maxspeed;
    // Seeds the values SanitizeInputs falls back on if a limit turns NaN before the first physics
    // step.
    lastMaxspeed_ = maxspeed;
    lastBride_ = maximumBrideSpeed;
    // Wheels listed beforehand keep their models and smoke; the search fills in colliders only. It
    // has to precede ApplyPreset, which makes one entry per wheel.
    if (wheels.empty()) FindWheels();
    ApplyPreset();
}

void VehicleController::OnDestroy() {
    // A rejected duplicate must not clear the slot that the live controller holds.
    if (instance_.get() == this) instance_.reset();
}

void VehicleController::FindWheels() {
    for (engine::WheelCollider* collider : GetComponentsInChildren<engine::WheelCollider>(true)) {
        // Measured in the car's own frame, so its heading does not matter. A wheel exactly level
        // with the origin counts as rear.
        const Vector3 local = transform()->InverseTransformPoint(collider->transform()->position());
        wheels.push_back({collider, nullptr, nullptr, local.z > 0.0f});
    }
}

// The base curves and skidding_ run parallel to wheels, so a wheel without a collider still gets
// an entry. A wheel added later without new entries would send UpdateGroundGrip and DetectSkids
// past the ends.
void VehicleController::ApplyPreset() {
    preset_ = BehaviourPreset::For(behaviourPreset);
    baseForward_.clear();
    baseSideways_.clear();
    for (const VehicleWheel& w : wheels) {
        engine::WheelFrictionCurve sideways =
            w.collider ? w.collider->sidewaysFriction() : engine::WheelFrictionCurve::Sideways();
        sideways.stiffness = w.front ? preset_.frontSideStiffness : preset_.rearSideStiffness;
        if (!w.front) sideways.asymptoteValue = preset_.rearSlideGrip;
        baseSideways_.push_back(sideways);
        baseForward_.push_back(w.collider ? w.collider->forwardFriction()
                                          : engine::WheelFrictionCurve::Forward());
        if (w.collider) w.collider->SetSidewaysFriction(sideways);
    }
    skidding_.assign(wheels.size(), false);
}

// An index outside the list gives false, as does any index before ApplyPreset has run.
bool VehicleController::isSkidding(int wheel) const {
    return wheel >= 0 && wheel < static_cast<int>(skidding_.size()) && skidding_[wheel];
}

void VehicleController::Update() {
    if (instance_.get() != this) return;
    if (pollInput) PollInput();
}

void VehicleController::PollInput() {
    const VehicleInputSource* source = VehicleInputSource::Current();
    if (!source) {
        if (!warnedNoInput_) {
            engine::Debug::LogWarning(
                "VehicleController: no drive buttons registered; inputs stay as written");
            warnedNoInput_ = true;
        }
        return;
    }
    gasInput = source->gasHeld() ? 1.0f : 0.0f;
    brakeInput = source->brakeHeld() ? 1.0f : 0.0f;
    // Left wins when both buttons are held.
    steerInput = source->leftHeld() ? -1.0f : (source->rightHeld() ? 1.0f : 0.0f);
    // The key decides only when the source gives no handbrake state; a source that says "not held"
    // overrides a pressed key.
    handbrakeInput =
        source->handbrakeHeld().value_or(engine::Input::GetKey(handbrakeKey)) ? 1.0f : 0.0f;
}

// Runs before anything else in the step, because a NaN fails every comparison and so could slip
// through a clamp into the torques and the body's velocity. Pedals and steering fall back to 0,
// the two limits to their last finite value, since a limit of 0 would stop the car.
void VehicleController::SanitizeInputs() {
    const auto fix = [this](float& value, float fallback) {
        if (std::isfinite(value)) return;
        if (!warnedBadInput_) {
            engine::Debug::LogWarning("VehicleController '" + gameObject()->name() +
                                      "': a NaN or infinite input was replaced");
            warnedBadInput_ = true;
        }
        value = fallback;
    };
    fix(gasInput, 0.0f);
    fix(brakeInput, 0.0f);
    fix(handbrakeInput, 0.0f);
    fix(steerInput, 0.0f);
    fix(maxspeed, lastMaxspeed_);
    fix(maximumBrideSpeed, lastBride_);
    lastMaxspeed_ = maxspeed;
    lastBride_ = maximumBrideSpeed;
    gasInput = Clamp01(gasInput);
    brakeInput = Clamp01(brakeInput);
    handbrakeInput = Clamp01(handbrakeInput);
    steerInput = Clamp(steerInput, -1.0f, 1.0f);
}

void VehicleController::FixedUpdate() {
    if (instance_.get() != this || !body_) return;
    SanitizeInputs();
    const float dt = engine::Time::fixedDeltaTime();
    const Vector3 velocity = body_->velocity();
    // Speed in any direction, sideways slides and falls included, whereas forwardSpeed_ is signed
    // and stays in m/s.
    speedKmh_ = velocity.magnitude() * KmhPerMs;
    forwardSpeed_ = Vector3::Dot(velocity, transform()->forward());
    Steer(dt);
    Drive(dt);
    // Comes after Drive, so a change of ground reaches the traction limit one step later.
    UpdateGroundGrip();
    AntiRoll();
    Stabilize(dt);
    CapSpeed();
    DetectSkids();
}

void VehicleController::Steer(float dt) {
    float angle = steering.Update(steerInput, speedKmh_, dt);
    if (applyCounterSteering && std::fabs(forwardSpeed_) > 5.0f) {
        // Steering into the slide keeps a drift from turning into a spin.
        const Vector3 local = transform()->InverseTransformDirection(body_->velocity());
        // Positive when the car slides to its right: 10 m/s ahead with 2 m/s to the right gives
        // about 11.3 degrees. Taking the size of local.z keeps the angle within 90 degrees either
        // way when rolling backwards too.
        const float slip = std::atan2(local.x, std::fabs(local.z)) * engine::Mathf::Rad2Deg;
        angle = Clamp(angle + slip * counterSteerFactor, -steering.lockAtRest, steering.lockAtRest);
    }
    for (VehicleWheel& w : wheels) {
        if (w.front && w.collider) w.collider->SetSteerAngle(angle);
    }
}

// Averages the driven wheels only, so under the Drift preset, whose front share is 0, the front
// wheels are left out. With no driven collider the result is 0, which the gearbox raises to the
// minimum rpm.
float VehicleController::WheelRpm() const {
    float sum = 0.0f;
    int count = 0;
    for (const VehicleWheel& w : wheels) {
        const bool driven =
            w.front ? preset_.frontDriveShare > 0.0f : preset_.frontDriveShare < 1.0f;
        if (!w.collider || !driven) continue;
        sum += w.collider->rpm();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void VehicleController::Drive(float dt) {
    // Below 1 m/s forward, the brake pedal alone switches to reverse and the two pedals swap
    // roles. Pressing gas then brakes the car until it rolls back slower than 1 m/s, when forward
    // drive returns.
    if (!reversing_ && brakeInput > 0.1f && gasInput < 0.1f && forwardSpeed_ < 1.0f)
        reversing_ = true;
    if (reversing_ && gasInput > 0.1f && forwardSpeed_ > -1.0f) reversing_ = false;
    const float throttle = reversing_ ? brakeInput : gasInput;
    const float brake = reversing_ ? gasInput : brakeInput;

    const float wheelRpm = WheelRpm();
    // The gearbox must be updated on every step, so the call stands first; behind a false flag it
    // would be skipped.
    if (gearbox.Update(wheelRpm, minEngineRPM, maxEngineRPM, reversing_, dt) && useExhaustFlame &&
        throttle > 0.5f && onExhaustFlame) {
        onExhaustFlame();
    }
    // Computed afresh because the gearbox clamps its own rpm, which would hide any overrun from
    // the limiter. With 7000 rpm as maximum, torque is full up to 7000, half at 7070 and gone at
    // 7140.
    const float rawRpm = std::fabs(wheelRpm) * gearbox.overallRatio();
    const float limiter = Clamp01((maxEngineRPM * 1.02f - rawRpm) / (maxEngineRPM * 0.02f));
    const float top = reversing_ ? reverseSpeed : maxspeed;
    // With a top of 250 km/h the drive is full up to 242, half at 246 and gone at 250.
    const float governor = Clamp01((top - speedKmh_) / GovernorBand);
    float torque = engineTorque *
                   torqueCurve.Evaluate(gearbox.engineRpm() / std::max(maxEngineRPM, 1.0f)) *
                   gearbox.overallRatio() * throttle * governor * limiter;
    if (gearbox.shifting()) torque = 0.0f;
    // The reverse ratio is stored as a positive number, so the direction is applied here.
    if (reversing_) torque = -torque;

    int front = 0, rear = 0;
    for (const VehicleWheel& w : wheels) (w.front ? front : rear) += w.collider ? 1 : 0;
    // With colliders on one axle only, that axle takes all the torque, or the other's share would
    // be lost. Four wheels and a front share of 0.4 give 0.2 to each front wheel and 0.3 to each
    // rear one.
    float frontShare = rear == 0 ? 1.0f : (front == 0 ? 0.0f : preset_.frontDriveShare);
    for (VehicleWheel& w : wheels) {
        if (!w.collider) continue;
        const float share =
            w.front ? frontShare / std::max(front, 1) : (1.0f - frontShare) / std::max(rear, 1);
        float wheelTorque = torque * share;
        // Traction control: no more torque than the tyre can put down while it also holds the
        // car in the corner (a tyre's grip is shared between the two directions).
        engine::WheelHit hit;
        const bool grounded = w.collider->GetGroundHit(hit);
        const engine::WheelFrictionCurve& grip = w.collider->forwardFriction();
        // The greatest torque the tyre can pass to the ground: 4000 N at a peak grip and stiffness
        // of 1 on a 0.34 m wheel allow 1360 N·m.
        const float most = hit.force * grip.extremumValue * grip.stiffness * w.collider->radius();
        // Half the peak sideways slip gives 0.45 and leaves about 89% of the torque; at the peak
        // or beyond, 0.9 leaves about 44%. The factor 0.9 keeps the root above zero, so a sliding
        // car can still pull.
        const float cornering =
            0.9f * Clamp01(std::fabs(hit.sidewaysSlip) /
                           std::max(w.collider->sidewaysFriction().extremumSlip, 0.01f));
        const float drivable = most * std::sqrt(1.0f - cornering * cornering);
        if (grounded) wheelTorque = Clamp(wheelTorque, -drivable, drivable);
        w.collider->SetMotorTorque(wheelTorque);
        // Anti-lock brakes: the pedal never asks more than the tyre grips. The handbrake may lock.
        float braking = brake * brakeTorque;
        if (grounded) braking = std::min(braking, most);
        // Added after the anti-lock limit, which would otherwise cut the handbrake down to the
        // tyre's grip.
        if (!w.front) braking += handbrakeInput * preset_.handbrakeTorque;
        w.collider->SetBrakeTorque(braking);
    }
}

void VehicleController::UpdateGroundGrip() {
    if (!groundLayerAt) return;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        engine::WheelCollider* collider = wheels[i].collider;
        engine::WheelHit hit;
        if (!collider || !collider->GetGroundHit(hit)) continue;
        const int layer = groundLayerAt(hit.point, *hit.collider);
        // A layer without an entry in the table counts as full grip.
        const float grip =
            layer >= 0 && layer < static_cast<int>(groundGrip.size()) ? groundGrip[layer] : 1.0f;
        // Each step starts from the saved base curves. Scaling the collider's current curve would
        // compound: a grip of 0.8 would become 0.64 on the second step.
        engine::WheelFrictionCurve forward = baseForward_[i];
        engine::WheelFrictionCurve sideways = baseSideways_[i];
        forward.stiffness *= grip;
        sideways.stiffness *= grip;
        collider->SetForwardFriction(forward);
        collider->SetSidewaysFriction(sideways);
    }
}

void VehicleController::AntiRoll() {
    for (int axle = 0; axle < 2; ++axle) {
        const bool frontAxle = axle == 0;
        engine::WheelCollider* left = nullptr;
        engine::WheelCollider* right = nullptr;
        for (const VehicleWheel& w : wheels) {
            if (!w.collider || w.front != frontAxle) continue;
            const float x =
                transform()->InverseTransformPoint(w.collider->transform()->position()).x;
            (x < 0.0f ? left : right) = w.collider;
        }
        // An axle without a wheel on each side has no travel difference to work from.
        if (!left || !right) continue;
        const float stiffness = frontAxle ? antiRollFrontHorizontal : antiRollRearHorizontal;
        // Equal travel gives no force. A difference of 0.1 at a stiffness of 9000 pushes the left
        // side up and the right side down with 900 N each, and a wheel off the ground gets no
        // push.
        const float force = (left->travel() - right->travel()) * stiffness;
        if (left->isGrounded())
            body_->AddForceAtPositionQuietly(left->transform()->up() * force,
                                             left->transform()->position());
        if (right->isGrounded())
            body_->AddForceAtPositionQuietly(right->transform()->up() * -force,
                                             right->transform()->position());
    }
}

void VehicleController::Stabilize(float dt) {
    // At low speed the direction of travel says little about a slide, so the spin is left alone.
    if (std::fabs(forwardSpeed_) < 5.0f || stabilityControl <= 0.0f) return;
    const Vector3 local = transform()->InverseTransformDirection(body_->velocity());
    const float slip = std::atan2(local.x, std::fabs(local.z)) * engine::Mathf::Rad2Deg;
    Vector3 spin = body_->angularVelocity();
    const Vector3 up = transform()->up();
    const float yaw = Vector3::Dot(spin, up);
    // A positive yaw rate turns the nose right, which swings the velocity to the car's left.
    if (std::fabs(slip) <= preset_.slideAngle || slip * yaw >= 0.0f) return;
    // Reached only when the slide exceeds the preset's angle and the yaw is making it worse. A
    // control of 0.5 over a 0.02 s step removes 1% of the yaw; the max stops a large product from
    // reversing the spin. Rotation about the other axes is kept.
    const float damped = yaw * std::max(0.0f, 1.0f - stabilityControl * dt);
    body_->SetAngularVelocity(spin + up * (damped - yaw));
}

// The governor in Drive only withholds torque, so a car gaining speed downhill needs this hard
// limit. The velocity is shortened without changing its direction, vertical part included, and a
// negative limit counts as 0.
void VehicleController::CapSpeed() {
    const Vector3 velocity = body_->velocity();
    const float kmh = velocity.magnitude() * KmhPerMs;
    if (kmh > maximumBrideSpeed)
        body_->SetVelocity(velocity.normalized() * (std::max(maximumBrideSpeed, 0.0f) / KmhPerMs));
}

void VehicleController::DetectSkids() {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const engine::WheelCollider* collider = wheels[i].collider;
        const bool skid = collider && collider->isSliding() && speedKmh_ / KmhPerMs > SkidMinSpeed;
        // Only changes pass, so smoke and onSkid are called once when a skid starts and once when
        // it ends.
        if (skid == skidding_[i]) continue;
        skidding_[i] = skid;
        if (engine::ParticleSystem* smoke = wheels[i].smoke) {
            if (skid) smoke->SetStartColor(smokeColors[0]);
            smoke->SetEmissionEnabled(skid);
        }
        if (onSkid) onSkid(static_cast<int>(i), skid);
    }
}

// The wheel models only show where the wheels are: the physics keeps its own poses.
void VehicleController::LateUpdate() {
    if (!engine::Application::showsPictures()) return;
    for (const VehicleWheel& w : wheels) {
        if (!w.collider || !w.model) continue;
        Vector3 position;
        engine::Quaternion rotation;
        w.collider->GetWorldPose(position, rotation);
        w.model->SetPositionAndRotation(position, rotation);
    }
}

void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
    if (instance_.get() != this) return;
    const float now = engine::Time::time();
    if (now - lastCrash_ < crashCooldown) return;
    // The full relative speed serves when the collision lists no contacts.
    float impact = collision.relativeVelocity.magnitude();
    if (!collision.contacts.empty()) {
        Vector3 normal;
        for (const engine::ContactPoint& p : collision.contacts) normal += p.normal;
        normal = normal.normalized();
        // What pushes the car up from below is the road, not an obstacle.
        if (normal.y > 0.7f) return;
        // Only the speed along the averaged normal counts: scraping a wall at 20 m/s with 1 m/s
        // into it is an impact of 1.
        impact = std::fabs(Vector3::Dot(collision.relativeVelocity, normal));
    }
    if (impact < crashSpeed) return;
    // Set only for a counted crash, so touching the road or a soft knock does not start the
    // cooldown.
    lastCrash_ = now;
    if (crashSound) crashSound->Play();
    if (onCrash) onCrash();
}

void VehicleController::SetSmokeColor(VehicleController& car, int groundIndex,
                                      const engine::Color& color) {
    if (groundIndex < 0 || groundIndex >= static_cast<int>(car.smokeColors.size())) {
        engine::Debug::LogWarning("VehicleController.SetSmokeColor: no ground index " +
                                  std::to_string(groundIndex));
        return;
    }
    car.smokeColors[groundIndex] = color;
    // DetectSkids paints the smoke with colour 0, so only that one goes to the emitters at once;
    // the others are just stored.
    if (groundIndex != 0) return;
    for (const VehicleWheel& w : car.wheels) {
        if (w.smoke) w.smoke->SetStartColor(color);
    }
}

void VehicleController::ChangeWheelsFromRes(VehicleController& car, int tyre) {
    const std::string path = "tire/Tire" + std::to_string(tyre);
    // A number with no model must not leave bare wheels: the fitted tyres stay.
    if (!engine::Resources::HasPrefab(path)) {
        engine::Debug::LogWarning("VehicleController: no tyre model " + path +
                                  "; the fitted tyres stay");
        return;
    }
    for (const VehicleWheel& w : car.wheels) {
        if (!w.model) continue;
        // A tyre already on its way out (an earlier change this frame) is not the one to remove.
        for (engine::Transform* child : w.model->children()) {
            if (child->gameObject()->destroyRequested()) continue;
            Destroy(child->gameObject());
            // At most one child per wheel is removed, so anything else attached to the model
            // stays.
            break;
        }
        // On the wheel's centre: a tyre keeping its own world pose would lie at the origin.
        engine::GameObject* fitted = engine::Resources::Instantiate(
            path, w.model->position(), w.model->rotation(), w.model);
        if (!fitted) continue;
        // One tyre model serves both sides: on the positive x side it is mirrored across its
        // width.
        if (w.model->localPosition().x > 0.0f) {
            Vector3 scale = fitted->transform()->localScale();
            scale.x = -scale.x;
            fitted->transform()->SetLocalScale(scale);
        }
    }
}

void VehicleController::AdSpeed() {
    if (!openVideo) {
        engine::Debug::LogWarning("VehicleController.AdSpeed: no rewarded video service");
        return;
    }
    // The callback may run after the car is gone. The reference then tests empty, where a captured
    // plain pointer would dangle, and the callback returns false without changing anything.
    engine::Ref<VehicleController> self(this);
    openVideo([self] {
        if (!self) return false;
        // The gains are added to the current values, so a further reward stacks on the earlier
        // one.
        self->engineTorque += 2000.0f;
        self->brakeTorque += 2000.0f;
        self->maxEngineRPM += 3000.0f;
        self->maxspeed += adSpeedKmh;
        if (showTip) showTip("成功获得速度提升");
        return true;
    });
}
