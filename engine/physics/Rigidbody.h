#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyState.h"

namespace engine {

// Axes a rigidbody may not move or turn about; combine with |.
enum RigidbodyConstraints : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Continuous detection keeps fast bodies (a car at 200 km/h) from passing through thin walls.
enum class CollisionDetectionMode { Discrete, Continuous };

// A body moved by the physics step; colliders on its object and its children shape it. Every
// vector input is checked: a NaN or infinite value is refused with a log line.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: the velocity loses drag × dt of itself each step (1/s).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // rad/s; the angular speed is clamped to it after every step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);

    // In the object's local space (rotation only, no scale). The default follows the colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the object; a kinematic body sweeps there during the next step and pushes what it
    // meets.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    // For wheels and other per-step forces that hold a resting body up: they must not keep it
    // from falling asleep.
    void AddForceAtPositionQuietly(const Vector3& force, const Vector3& worldPosition);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    RigidbodyState& physicsState() { return state_; }
    const RigidbodyState& physicsState() const { return state_; }
    // The back-end calls this after rebuilding the body; it applies every setting to Bullet.
    void ApplySettings();

private:
    bool Check(const Vector3& v, const char* what) const;
    bool Check(float v, const char* what) const;
    Vector3 ScaleForMode(const Vector3& force, ForceMode mode) const;
    Vector3 ScaleTorqueForMode(const Vector3& torque, ForceMode mode) const;
    // Applies a checked force at a world point without waking the body; false when it could
    // not (a bad value, no body yet, or kinematic).
    bool PushAt(const Vector3& force, const Vector3& worldPosition, ForceMode mode);
    void BodyChanged();

    RigidbodyState state_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    unsigned constraints_ = FreezeNone;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    std::optional<Vector3> customCenter_;
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;
};

}  // namespace engine
