/*
 * Keeps a hinge's settings and carries them to its Box2D joint by two routes. Connected body,
 * anchor and collision changes go through Changed, which notifies the physics module while the
 * hinge is registered. Motor and limit changes are written straight to the live joint by
 * ApplyMotorAndLimits. Settings made while there is no joint are just stored.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() {
    // Without a registration there is nothing to remove, and the module is not looked up.
    if (!registered) return;
    if (Physics2DModule* module = Physics2DModule::Find()) module->RemoveJoint(this);
}

void HingeJoint2D::Changed() {
    if (!registered) return;
    if (Physics2DModule* module = Physics2DModule::Find()) module->JointChanged(this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    Changed();
}

void HingeJoint2D::SetAnchor(const Vector2& anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) {
        Debug::LogWarning("HingeJoint2D.SetAnchor: not a finite vector, ignored");
        return;
    }
    anchor_ = anchor;
    Changed();
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    if (!std::isfinite(motor.motorSpeed) || !std::isfinite(motor.maxMotorTorque)) {
        Debug::LogWarning("HingeJoint2D.SetMotor: speed and torque must be finite; ignored");
        return;
    }
    // The sign of the speed gives the direction of turn, so the torque limit is kept as a
    // magnitude.
    motor_ = {motor.motorSpeed, std::fabs(motor.maxMotorTorque)};
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) {
        Debug::LogWarning("HingeJoint2D.SetLimits: limits must be finite; ignored");
        return;
    }
    // Box2D requires the lower limit not to exceed the upper one, so swapped input is sorted: 30
    // and -10 become -10 and 30.
    limits_ = {std::min(limits.min, limits.max), std::max(limits.min, limits.max)};
    ApplyMotorAndLimits();
}

void HingeJoint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Changed();
}

float HingeJoint2D::jointAngle() const {
    // Reads 0 while no Box2D joint exists, which looks the same as a hinge at its reference angle.
    return joint ? joint->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint ? joint->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

Rigidbody2D* HingeJoint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

// Writes all motor and limit settings each time, whichever one changed. The fields are in degrees
// and Box2D takes radians, so a motor speed of 90 is passed as about 1.57 rad/s.
void HingeJoint2D::ApplyMotorAndLimits() {
    if (!joint) return;
    joint->EnableMotor(useMotor_);
    joint->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
    joint->SetMaxMotorTorque(motor_.maxMotorTorque);
    joint->EnableLimit(useLimits_);
    joint->SetLimits(limits_.min * Mathf::Deg2Rad, limits_.max * Mathf::Deg2Rad);
    // Box2D does not simulate sleeping bodies, so both are woken for the new settings to take
    // effect.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::OnEnable() {
    Physics2DModule::Get()->AddJoint(this);
}

void HingeJoint2D::OnDisable() {
    // Uses Find where OnEnable uses Get, so disabling tolerates a module that is already gone.
    if (Physics2DModule* module = Physics2DModule::Find()) module->RemoveJoint(this);
}

}  // namespace engine
