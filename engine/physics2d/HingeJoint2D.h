#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class b2RevoluteJoint;

namespace engine {

class Rigidbody2D;

// Motor of a hinge: it drives the joint at `motorSpeed` (degrees per second, counter-clockwise
// positive) with at most `maxMotorTorque` (N·m).
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

// Allowed joint angles, in degrees.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

// Pins this object's Rigidbody2D to `connectedBody` (or to the world when none) at `anchor` and
// lets it turn there. The joint angle is this body's turn relative to the connected one.
class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // In this object's local space.
    const Vector2& anchor() const { return anchor_; }
    void SetAnchor(const Vector2& anchor);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor2D& motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& limits() const { return limits_; }
    void SetLimits(const JointAngleLimits2D& limits);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the back-end.
    b2RevoluteJoint* joint = nullptr;
    bool registered = false;
    bool dirty = false;
    void ApplyMotorAndLimits();

private:
    void Changed();

    Ref<Rigidbody2D> connected_;
    Vector2 anchor_;
    JointMotor2D motor_;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    bool useLimits_ = false;
    bool enableCollision_ = false;
};

}  // namespace engine
