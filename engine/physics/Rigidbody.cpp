/*
 * Holds the settings of a simulated body and carries them over to its Bullet body while one
 * exists. Enabling and disabling the component registers and unregisters it with PhysicsModule.
 * Mass, gravity use, constraints and detection mode are stored and then pushed by ApplySettings,
 * while a new kinematic state or centre of mass is reported to the module through BodyChanged.
 * Forces and torques are dropped without a Bullet body or while kinematic.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsModule.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

RigidbodyState::RigidbodyState() = default;
RigidbodyState::~RigidbodyState() = default;

Rigidbody::Rigidbody() = default;

// Covers a body destroyed while still registered; the module may already be gone, hence Find and
// the null test.
Rigidbody::~Rigidbody() {
    if (state_.registered) {
        if (PhysicsModule* module = PhysicsModule::Find()) module->RemoveBody(this);
    }
}

// On false the caller drops the input and keeps its old state; `what` only names the method in the
// warning.
bool Rigidbody::Check(const Vector3& v, const char* what) const {
    if (v.isFinite()) return true;
    Debug::LogWarning("Rigidbody '" + (gameObject() ? gameObject()->name() : std::string()) +
                      "': " + what + " got a NaN or infinite vector; ignored");
    return false;
}

bool Rigidbody::Check(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Debug::LogWarning("Rigidbody '" + (gameObject() ? gameObject()->name() : std::string()) +
                      "': " + what + " got a NaN or infinite value; ignored");
    return false;
}

void Rigidbody::BodyChanged() {
    if (!state_.registered) return;
    if (PhysicsModule* module = PhysicsModule::Find()) module->BodyChanged(this);
}

void Rigidbody::SetMass(float mass) {
    if (!Check(mass, "SetMass")) return;
    // Bullet treats mass 0 as static, so zero and negative masses become tiny instead: -2 is
    // stored as 1e-7.
    if (mass <= 0.0f) {
        Debug::LogWarning("Rigidbody.SetMass: mass must be above 0, using 1e-7");
        mass = 1e-7f;
    }
    mass_ = mass;
    if (state_.body) ApplySettings();
}

// Only stored, since ApplySettings keeps Bullet's own damping at zero. Negative drag becomes 0.
void Rigidbody::SetDrag(float drag) {
    if (Check(drag, "SetDrag")) drag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (Check(drag, "SetAngularDrag")) angularDrag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (state_.body) ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    BodyChanged();
}

void Rigidbody::SetConstraints(unsigned constraints) {
    constraints_ = constraints & FreezeAll;
    if (state_.body) ApplySettings();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (state_.body) ApplySettings();
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    if (Check(value, "SetMaxAngularVelocity")) maxAngularVelocity_ = std::max(value, 0.0f);
}

Vector3 Rigidbody::centerOfMass() const {
    return customCenter_ ? *customCenter_ : state_.autoCenterOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!Check(local, "SetCenterOfMass")) return;
    customCenter_ = local;
    BodyChanged();
}

void Rigidbody::ResetCenterOfMass() {
    customCenter_.reset();
    BodyChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::velocity() const {
    return state_.body ? FromBt(state_.body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Check(velocity, "SetVelocity")) return;
    // Stored even when a body exists, because velocity() falls back on it whenever there is none.
    pendingVelocity_ = velocity;
    if (!state_.body) return;
    state_.body->setLinearVelocity(ToBt(velocity));
    // Setting a zero velocity must not wake a sleeping body.
    if (velocity.sqrMagnitude() > 0.0f) state_.body->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return state_.body ? FromBt(state_.body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!Check(velocity, "SetAngularVelocity")) return;
    pendingAngularVelocity_ = velocity;
    if (!state_.body) return;
    state_.body->setAngularVelocity(ToBt(velocity));
    if (velocity.sqrMagnitude() > 0.0f) state_.body->activate();
}

// Adds the spin's share, angular velocity cross lever arm. A body at rest turning at (0, 2, 0)
// moves a point 3 along x from its centre at (0, 0, -6).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Check(position, "MovePosition")) transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!rotation.isFinite()) {
        // Called only for its warning; the NaN vector makes the check fail.
        Check(Vector3(NAN, 0, 0), "MoveRotation");
        return;
    }
    transform()->SetRotation(rotation.normalized());
}

// Bullet divides by mass, so the mass-independent modes multiply by it first: with mass 1500, an
// acceleration of 2 becomes a force of 3000 and comes out as 2 again.
Vector3 Rigidbody::ScaleForMode(const Vector3& force, ForceMode mode) const {
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return perMass ? force * mass_ : force;
}

// The rotational counterpart of ScaleForMode: the world inertia tensor, recovered by inverting
// Bullet's inverse, takes the place of the mass. A zero determinant has no inverse, so the torque
// is then returned unscaled.
Vector3 Rigidbody::ScaleTorqueForMode(const Vector3& torque, ForceMode mode) const {
    const bool perInertia = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (!perInertia || !state_.body) return torque;
    const btMatrix3x3& invWorld = state_.body->getInvInertiaTensorWorld();
    if (invWorld.determinant() == 0.0f) return torque;
    return FromBt(invWorld.inverse() * ToBt(torque));
}

static bool IsImpulse(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Check(force, "AddForce") || !state_.body || isKinematic_) return;
    const btVector3 f = ToBt(ScaleForMode(force, mode));
    if (IsImpulse(mode)) {
        state_.body->applyCentralImpulse(f);
    } else {
        state_.body->applyCentralForce(f);
    }
    // Bullet does not move a sleeping body, so the push needs it awake.
    state_.body->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    if (Check(force, "AddRelativeForce")) AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                                   ForceMode mode) {
    if (PushAt(force, worldPosition, mode)) state_.body->activate();
}

// Leaves the activation state alone, so a force applied every step does not keep a resting body
// awake. On a sleeping body it has no visible effect.
void Rigidbody::AddForceAtPositionQuietly(const Vector3& force, const Vector3& worldPosition) {
    PushAt(force, worldPosition, ForceMode::Force);
}

bool Rigidbody::PushAt(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    if (!Check(force, "AddForceAtPosition") || !Check(worldPosition, "AddForceAtPosition"))
        return false;
    if (!state_.body || isKinematic_) return false;
    const btVector3 f = ToBt(ScaleForMode(force, mode));
    // Bullet expects the arm relative to the centre of mass, not a world point. A push through the
    // centre has a zero arm and adds no spin.
    const btVector3 arm = ToBt(worldPosition) - state_.body->getCenterOfMassPosition();
    if (IsImpulse(mode)) {
        state_.body->applyImpulse(f, arm);
    } else {
        state_.body->applyForce(f, arm);
    }
    return true;
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Check(torque, "AddTorque") || !state_.body || isKinematic_) return;
    const btVector3 t = ToBt(ScaleTorqueForMode(torque, mode));
    if (IsImpulse(mode)) {
        state_.body->applyTorqueImpulse(t);
    } else {
        state_.body->applyTorque(t);
    }
    state_.body->activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    if (Check(torque, "AddRelativeTorque")) AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::Sleep() {
    if (!state_.body || isKinematic_) return;
    // Cleared so that the body does not resume its old motion when it wakes.
    state_.body->setLinearVelocity(btVector3(0, 0, 0));
    state_.body->setAngularVelocity(btVector3(0, 0, 0));
    state_.body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_.body) state_.body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return state_.body && state_.body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    PhysicsModule::Get()->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsModule* module = PhysicsModule::Find()) module->RemoveBody(this);
}

// Rewrites the Bullet body from the stored members, so it can be repeated after any change.
// state_.body must exist, and so must the compound unless state_.empty is set.
void Rigidbody::ApplySettings() {
    btRigidBody& body = *state_.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // The flags read above may still hold the static bit that setMassProps sets for mass 0.
        // Setting a positive mass clears it, so setMassProps has to come after this line.
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        if (!state_.empty) {
            state_.compound->calculateLocalInertia(mass_, inertia);
        } else {
            // Stands in for the shape's inertia, as a zero inertia would stop Bullet from turning
            // the body at all. Mass 10 gives 1 on each axis.
            inertia = btVector3(1, 1, 1) * (0.1f * mass_);
        }
        body.setMassProps(mass_, inertia);
        // Plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body that was kinematic
        // is forced back and can sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    body.setDamping(0.0f, 0.0f);
    const Vector3 g =
        useGravity_ && !isKinematic_ ? PhysicsModule::Get()->gravity() : Vector3::zero();
    // Without this flag, adding the body to the world would overwrite its gravity with the world's
    // zero.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(g));
    // A factor of 0 cancels motion along that axis: FreezePositionY alone gives (1, 0, 1).
    body.setLinearFactor(btVector3((constraints_ & FreezePositionX) ? 0 : 1,
                                   (constraints_ & FreezePositionY) ? 0 : 1,
                                   (constraints_ & FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((constraints_ & FreezeRotationX) ? 0 : 1,
                                    (constraints_ & FreezeRotationY) ? 0 : 1,
                                    (constraints_ & FreezeRotationZ) ? 0 : 1));
    if (detection_ == CollisionDetectionMode::Continuous && !state_.empty) {
        btVector3 lo, hi;
        state_.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // Half extents of 1, 0.5 and 2 give 0.5, so sweeping starts above 0.25 of motion per step
        // with a sphere of radius 0.4. The 0.01 floor keeps flat shapes from a zero threshold,
        // which would switch sweeping off.
        const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
}

}  // namespace engine
