#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"
#include "engine/physics/WheelSolver.h"

namespace engine {

class PhysicsQueries;

// A wheel on a rigidbody: a ray from `center` down the object's up axis finds the ground, a
// spring and damper carry the car, and the tyre turns motor and brake torque and steering into
// forces on the body. The suspension top is at `center`; the wheel hangs `suspensionDistance`
// below it when nothing is under it.
class WheelCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float distance);
    // Height above the contact where tyre forces act (m); higher means less body roll.
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float distance);
    float mass() const { return mass_; }
    void SetMass(float mass);
    const JointSpring& suspensionSpring() const { return spring_; }
    void SetSuspensionSpring(const JointSpring& spring);
    const WheelFrictionCurve& forwardFriction() const { return forward_; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& sidewaysFriction() const { return sideways_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // N·m; positive drives forward. NaN or infinite values are refused with a log line.
    float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float torque);
    float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float torque);
    // Degrees about the object's up axis; positive turns right.
    float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);

    float rpm() const;
    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: suspension travel, steering and spin included.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // 0 fully extended .. 1 fully compressed.
    float travel() const;
    bool isSliding() const { return grounded_ && lastSolve_.sliding; }

    bool hasShape() const override { return false; }
    std::shared_ptr<btCollisionShape> BuildShape(const Vector3&) const override { return nullptr; }
    Vector3 shapeCenter() const override { return center_; }

    // For the physics back-end, each step: find the ground (on the layers the wheel's layer
    // collides with), then push the body.
    void CastGround(const PhysicsQueries& queries, int layerMask);
    void ApplyForces(float dt, int groundedWheels, const Vector3& gravity);
    // Whether the wheel would move a sleeping car.
    bool wantsToDrive() const;

private:
    bool Check(float value, const char* what) const;
    void Spin(float dt, float groundSpeed);

    Vector3 center_;
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    float forceAppPointDistance_ = 0.0f;
    float mass_ = 20.0f;
    JointSpring spring_;
    WheelFrictionCurve forward_ = WheelFrictionCurve::Forward();
    WheelFrictionCurve sideways_ = WheelFrictionCurve::Sideways();
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    float lastSteerAngle_ = 0.0f;

    bool grounded_ = false;
    float hitDistance_ = 0.0f;
    WheelHit hit_;
    Ref<Collider> ground_;
    WheelSolver::Output lastSolve_;
    float angularVelocity_ = 0.0f;  // rad/s
    float spinAngle_ = 0.0f;        // degrees
};

}  // namespace engine
