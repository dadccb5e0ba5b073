/*
 * Simulates a wheel as a downward ray with a spring and tyre forces, without a rolling body of its
 * own. CastGround has to run before ApplyForces, which uses the contact it stored. ApplyForces
 * turns the contact into speeds, gravity and mass shares for WheelSolver, pushes the car and the
 * ground body with the result, and then updates the wheel's spin. The contact, the last solve and
 * the spin are kept between calls, and the pose, travel and ground-hit queries read from them.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Effective mass of `body` for a push along `dir` at `point`: heavier at the centre, lighter at
// the ends, where the push also turns the body.
float EffectiveMass(const Rigidbody& body, const Vector3& point, const Vector3& dir) {
    const btRigidBody* rb = body.physicsState().body.get();
    // No body yet, or one with infinite mass, gives 0.
    if (!rb || rb->getInvMass() <= 0.0f) return 0.0f;
    const btVector3 arm = bullet::ToBt(point) - rb->getCenterOfMassPosition();
    const btVector3 axis = arm.cross(bullet::ToBt(dir));
    // With an inverse mass of 0.001, a push through the centre feels 1000 kg. Two metres off to
    // the side, with an inverse inertia of 0.0005, the sum is 0.001 + 4 × 0.0005 = 0.003, or about
    // 333 kg.
    const float inverse = rb->getInvMass() + axis.dot(rb->getInvInertiaTensorWorld() * axis);
    return inverse > 0.0f ? 1.0f / inverse : 0.0f;
}

}  // namespace

bool WheelCollider::Check(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    Debug::LogWarning("WheelCollider '" + (gameObject() ? gameObject()->name() : std::string()) +
                      "': " + what + " got a NaN or infinite value; ignored");
    return false;
}

void WheelCollider::SetCenter(const Vector3& center) {
    if (center.isFinite()) {
        center_ = center;
    } else {
        // The vector is already known to be bad; passing NAN makes Check write its usual warning.
        Check(NAN, "SetCenter");
    }
}

void WheelCollider::SetRadius(float radius) {
    // The floor matters because Spin divides by the radius.
    if (Check(radius, "SetRadius")) radius_ = std::max(std::fabs(radius), 0.01f);
}

void WheelCollider::SetSuspensionDistance(float distance) {
    if (Check(distance, "SetSuspensionDistance")) suspensionDistance_ = std::max(distance, 0.0f);
}

void WheelCollider::SetForceAppPointDistance(float distance) {
    if (Check(distance, "SetForceAppPointDistance")) forceAppPointDistance_ = distance;
}

void WheelCollider::SetMass(float mass) {
    // A mass above zero keeps the inertia in Spin from becoming a zero divisor.
    if (Check(mass, "SetMass")) mass_ = std::max(mass, 0.01f);
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    // Both values are checked before either is stored, so a bad damper leaves the old spring
    // whole.
    if (Check(spring.spring, "SetSuspensionSpring") &&
        Check(spring.damper, "SetSuspensionSpring")) {
        spring_ = {std::max(spring.spring, 0.0f), std::max(spring.damper, 0.0f)};
    }
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    // One NaN or infinite field makes the whole sum non-finite, so a single check covers all five.
    // Finite values so large that their sum overflows are refused as well.
    if (Check(curve.extremumSlip + curve.extremumValue + curve.asymptoteSlip +
                  curve.asymptoteValue + curve.stiffness,
              "SetForwardFriction")) {
        forward_ = curve;
    }
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    if (Check(curve.extremumSlip + curve.extremumValue + curve.asymptoteSlip +
                  curve.asymptoteValue + curve.stiffness,
              "SetSidewaysFriction")) {
        sideways_ = curve;
    }
}

void WheelCollider::SetMotorTorque(float torque) {
    if (Check(torque, "SetMotorTorque")) motorTorque_ = torque;
}

void WheelCollider::SetBrakeTorque(float torque) {
    if (Check(torque, "SetBrakeTorque")) brakeTorque_ = std::max(torque, 0.0f);
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (Check(degrees, "SetSteerAngle")) steerAngle_ = degrees;
}

float WheelCollider::rpm() const {
    return angularVelocity_ * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    // The collider is looked up at the time of the call. When it is null the result is false,
    // although `hit` has already been overwritten.
    hit = hit_;
    hit.collider = ground_.get();
    return hit.collider != nullptr;
}

float WheelCollider::travel() const {
    // A wheel without suspension travel counts as fully compressed on the ground, which also
    // avoids dividing by zero.
    if (!grounded_ || suspensionDistance_ <= 0.0f) return grounded_ ? 1.0f : 0.0f;
    // With 0.3 of travel, a radius of 0.35 and ground at 0.5, this is (0.65 - 0.5) / 0.3 = 0.5.
    return Mathf::Clamp01((suspensionDistance_ + radius_ - hitDistance_) / suspensionDistance_);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    // The ray starts at the wheel's highest position, so the hit distance less the radius is how
    // far the wheel hangs down. Ground closer than the radius is held at 0.
    const float drop = grounded_ ? Mathf::Clamp(hitDistance_ - radius_, 0.0f, suspensionDistance_)
                                 : suspensionDistance_;
    position = t->TransformPoint(center_) - t->up() * drop;
    // Steering is applied outside the spin, so the axle turns with the steering and the wheel
    // rolls about the turned axle.
    rotation = t->rotation() * Quaternion::Euler(0.0f, steerAngle_, 0.0f) *
               Quaternion::Euler(spinAngle_, 0.0f, 0.0f);
}

bool WheelCollider::wantsToDrive() const {
    // A steering change counts until the next ApplyForces records the angle.
    return motorTorque_ != 0.0f || steerAngle_ != lastSteerAngle_;
}

void WheelCollider::CastGround(const PhysicsQueries& queries, int layerMask) {
    const Rigidbody* body = attachedRigidbody();
    const Transform* t = transform();
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = false;
    // The ray starts inside the car, so the car's own colliders must not be taken for ground.
    filter.ignoreBody = body;
    RaycastHit ground;
    const Vector3 top = t->TransformPoint(center_);
    // This length is where the tyre just touches with the suspension fully extended.
    grounded_ = queries.Raycast(top, -t->up(), suspensionDistance_ + radius_, filter, &ground);
    if (!grounded_) {
        // hit_ keeps its old contact here; grounded_ must be tested before it is used.
        ground_.reset();
        return;
    }
    hitDistance_ = ground.distance;
    ground_ = ground.colliderRef;
    hit_.point = ground.point;
    hit_.normal = ground.normal;
}

void WheelCollider::ApplyForces(float dt, int groundedWheels, const Vector3& gravity) {
    // Recorded before the early return, so steering in the air is also marked as seen.
    lastSteerAngle_ = steerAngle_;
    Rigidbody* body = attachedRigidbody();
    if (!grounded_ || !body || groundedWheels <= 0) {
        Spin(dt, 0.0f);
        return;
    }
    const Transform* t = transform();
    const Vector3 up = t->up();
    const Vector3 n = hit_.normal;
    const Vector3 heading =
        t->rotation() * Quaternion::Euler(0.0f, steerAngle_, 0.0f) * Vector3::forward();
    Vector3 f = Vector3::ProjectOnPlane(heading, n).normalized();
    // A unit vector has squared length 1, so less than 0.5 means the heading ran along the normal
    // and left no direction on the ground. The unsteered forward axis is used instead.
    if (f.sqrMagnitude() < 0.5f) f = Vector3::ProjectOnPlane(t->forward(), n).normalized();
    const Vector3 side = Vector3::Cross(n, f);

    Rigidbody* groundBody = ground_ ? ground_->attachedRigidbody() : nullptr;
    // Slip is measured against the ground's own motion, so a car standing on a moving platform
    // does not appear to slide.
    Vector3 relative = body->GetPointVelocity(hit_.point);
    if (groundBody) relative -= groundBody->GetPointVelocity(hit_.point);

    WheelSolver::Input in;
    in.compression = suspensionDistance_ + radius_ - hitDistance_;
    // The sign makes a body sinking towards the ground give a positive compression speed.
    in.compressionSpeed = -Vector3::Dot(relative, up);
    in.suspensionDistance = suspensionDistance_;
    in.spring = spring_;
    in.forwardSpeed = Vector3::Dot(relative, f);
    in.sideSpeed = Vector3::Dot(relative, side);
    in.forwardGravity = Vector3::Dot(gravity, f);
    in.sideGravity = Vector3::Dot(gravity, side);
    // Each grounded wheel answers for an equal share: 1200 kg over four wheels is 300 kg each. The
    // early return above guarantees a divisor of at least 1.
    in.forwardMass = EffectiveMass(*body, hit_.point, f) / static_cast<float>(groundedWheels);
    in.sideMass = EffectiveMass(*body, hit_.point, side) / static_cast<float>(groundedWheels);
    in.motorTorque = motorTorque_;
    in.brakeTorque = brakeTorque_;
    in.radius = radius_;
    in.dt = dt;
    in.forward = forward_;
    in.sideways = sideways_;
    lastSolve_ = WheelSolver::Solve(in);

    const Vector3 suspension = up * lastSolve_.load;
    const Vector3 tyre = f * lastSolve_.forwardForce + side * lastSolve_.sideForce;
    // Raising this point towards the height of the centre of mass shortens the lever with which
    // the tyre force rolls the car.
    const Vector3 tyrePoint = hit_.point + up * forceAppPointDistance_;
    body->AddForceAtPositionQuietly(suspension, hit_.point);
    body->AddForceAtPositionQuietly(tyre, tyrePoint);
    // A dynamic ground body takes the opposite of both forces at the contact point.
    if (groundBody && !groundBody->isKinematic()) {
        groundBody->AddForceAtPositionQuietly(-(suspension + tyre), hit_.point);
    }

    hit_.forwardDir = f;
    hit_.sidewaysDir = side;
    hit_.force = lastSolve_.load;
    hit_.forwardSlip = lastSolve_.forwardSlip;
    hit_.sidewaysSlip = lastSolve_.sidewaysSlip;
    // Spin reads lastSolve_, so it must follow the solve.
    Spin(dt, in.forwardSpeed);
}

void WheelCollider::Spin(float dt, float groundSpeed) {
    if (grounded_) {
        if (lastSolve_.locked) {
            angularVelocity_ = 0.0f;
        } else if (lastSolve_.spinning) {
            // A slipping wheel turns at a rim speed 3 m/s off the ground speed, in the direction
            // of the slip: at 10 m/s with positive slip and radius 0.5 it turns at 26 rad/s, where
            // rolling would be 20.
            angularVelocity_ = (groundSpeed + Mathf::Sign(lastSolve_.forwardSlip) * 3.0f) / radius_;
        } else {
            angularVelocity_ = groundSpeed / radius_;
        }
    } else {
        // In the air the wheel spins up under the motor and runs down under the brake.
        const float inertia = 0.5f * mass_ * radius_ * radius_;
        angularVelocity_ += motorTorque_ / inertia * dt;
        // The constant slows the wheel even without a brake. MoveTowards stops at zero, so strong
        // braking cannot turn the wheel backwards.
        const float slow = (brakeTorque_ / inertia + 0.25f) * dt;
        angularVelocity_ = Mathf::MoveTowards(angularVelocity_, 0.0f, slow);
    }
    // Wrapping to one turn keeps the angle small, so it does not lose precision over a long drive.
    spinAngle_ = Mathf::Repeat(spinAngle_ + angularVelocity_ * Mathf::Rad2Deg * dt, 360.0f);
}

}  // namespace engine
