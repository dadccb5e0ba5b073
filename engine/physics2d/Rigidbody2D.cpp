/*
 * Keeps the physics settings of a component in its own fields and mirrors them onto a Box2D body
 * while state_.body is set. The numeric setters check their input, store it and, if there is a
 * body, pass it on; without one the stored settings wait for ApplySettings. Enabling and disabling
 * the component adds it to and removes it from Physics2DModule. Velocities come from the body when
 * there is one, while position and rotation are read from and written to the transform. Forces and
 * torques are not stored, so without a dynamic body they are dropped.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Physics2DModule.h"

namespace engine {

using box2d::FromB2;
using box2d::ToB2;

namespace {

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // A component that is no longer registered has nothing to remove. Find() may return null, in
    // which case there is no module left to tell.
    if (!state_.registered) return;
    if (Physics2DModule* module = Physics2DModule::Find()) module->RemoveBody(this);
}

// Returns whether v may be used and logs the refusal under the object's name, or an empty name
// when there is no game object. Callers that have already found a bad vector pass NAN just to get
// the log line.
bool Rigidbody2D::Check(float v, const char* what) const {
    if (std::isfinite(v)) return true;
    Debug::LogWarning("Rigidbody2D '" + (gameObject() ? gameObject()->name() : std::string()) +
                      "': " + what + " got a NaN or infinite value; ignored");
    return false;
}

void Rigidbody2D::Changed() {
    if (state_.body) ApplySettings();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    Changed();
}

void Rigidbody2D::SetMass(float mass) {
    if (!Check(mass, "SetMass")) return;
    // Box2D replaces a mass of zero or less with 1, so SetMass(0) stores 0.0001 to keep the body
    // very light instead.
    mass_ = std::max(mass, 1e-4f);
    Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Check(scale, "SetGravityScale")) return;
    gravityScale_ = scale;
    Changed();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!Check(drag, "SetDrag")) return;
    drag_ = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!Check(drag, "SetAngularDrag")) return;
    angularDrag_ = std::max(drag, 0.0f);
    Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    Changed();
}

Vector2 Rigidbody2D::centerOfMass() const {
    return customCenter_ ? *customCenter_ : state_.autoCenterOfMass;
}

void Rigidbody2D::SetCenterOfMass(const Vector2& local) {
    // A NaN or infinite part leaves the sum NaN or infinite, even for infinity plus minus
    // infinity, so one test covers both axes.
    if (!Check(local.x + local.y, "SetCenterOfMass")) return;
    customCenter_ = local;
    Changed();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    const Vector2 c = centerOfMass();
    // The local center is rotated and then moved, without applying any scale: a center of (1, 0)
    // on an object at (5, 5) turned by 90 degrees gives (5, 6).
    const Vector3 w = transform()->position() + transform()->rotation() * Vector3(c.x, c.y, 0.0f);
    return {w.x, w.y};
}

Vector2 Rigidbody2D::velocity() const {
    return state_.body ? FromB2(state_.body->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    if (!Check(velocity.x + velocity.y, "SetVelocity")) return;
    // Stored even when a body exists, because velocity() falls back to this value whenever there
    // is no body.
    pendingVelocity_ = velocity;
    if (state_.body) state_.body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return state_.body ? state_.body->GetAngularVelocity() * Mathf::Rad2Deg
                       : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Check(degreesPerSecond, "SetAngularVelocity")) return;
    pendingAngularVelocity_ = degreesPerSecond;
    // Box2D works in radians: 180 degrees per second reaches the body as about 3.14.
    if (state_.body) state_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return transform()->eulerAngles().z;
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    if (!Finite(position)) {
        Check(NAN, "MovePosition");
        return;
    }
    const Vector3 p = transform()->position();
    // Only the transform is written here, not the body. The old z is kept, so the object stays at
    // its depth.
    transform()->SetPosition({position.x, position.y, p.z});
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (Check(degrees, "MoveRotation"))
        transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
}

// An impulse changes the velocity at once, while a force acts over the next step: on a body of
// mass 2, an impulse of (4, 0) adds 2 to the x velocity. The true argument wakes a sleeping body,
// which would otherwise ignore the push.
void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (!Finite(force)) {
        Check(NAN, "AddForce");
        return;
    }
    if (!state_.body || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        state_.body->ApplyForceToCenter(ToB2(force), true);
    }
}

// The position is a world point. Away from the center of mass the push also turns the body, unless
// its rotation is frozen.
void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position,
                                     ForceMode2D mode) {
    if (!Finite(force) || !Finite(position)) {
        Check(NAN, "AddForceAtPosition");
        return;
    }
    if (!state_.body || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    } else {
        state_.body->ApplyForce(ToB2(force), ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Check(torque, "AddTorque") || !state_.body || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        state_.body->ApplyAngularImpulse(torque, true);
    } else {
        state_.body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::WakeUp() {
    if (state_.body) state_.body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return state_.body && state_.body->IsAwake();
}

void Rigidbody2D::OnEnable() {
    Physics2DModule::Get()->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (Physics2DModule* module = Physics2DModule::Find()) module->RemoveBody(this);
}

// Needs state_.body to be set. The order matters: SetType and SetFixedRotation can make Box2D
// recompute the mass from the shapes, so the component's own mass has to be written last.
void Rigidbody2D::ApplySettings() {
    b2Body& body = *state_.body;
    body.SetType(ToB2(type_));
    body.SetGravityScale(gravityScale_);
    body.SetLinearDamping(drag_);
    body.SetAngularDamping(angularDrag_);
    body.SetFixedRotation(freezeRotation_);
    // Box2D gives mass only to dynamic bodies, so the rest does not apply to the other types.
    if (type_ != RigidbodyType2D::Dynamic) return;
    // Box2D derives mass from density; the component gives it directly, so the shapes only say
    // where the mass sits and how it spreads.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const bool shaped = data.mass > 0.0f;
    // Must be stored before centerOfMass() is called below, which returns it when no custom center
    // is set.
    state_.autoCenterOfMass = shaped ? FromB2(data.center) : Vector2{};
    // GetMassData gives the inertia about the body's origin. Taking away mass times squared center
    // distance moves it to the center of mass, and dividing by the mass leaves a figure that
    // depends only on the shapes.
    const float spread =
        shaped ? (data.I - data.mass * b2Dot(data.center, data.center)) / data.mass : 0.1f;
    const b2Vec2 center = ToB2(centerOfMass());
    b2MassData wanted;
    wanted.mass = mass_;
    wanted.center = center;
    // Scales the spread to the wanted mass and moves it back to the origin, as SetMassData
    // expects. With mass 2, spread 0.5 and center (1, 0) this is 2 * (0.5 + 1) = 3, from which
    // Box2D subtracts 2 and keeps 1. The lower limit on spread keeps that remainder above zero.
    wanted.I = freezeRotation_ ? 0.0f : mass_ * (std::max(spread, 1e-4f) + b2Dot(center, center));
    body.SetMassData(&wanted);
}

}  // namespace engine
