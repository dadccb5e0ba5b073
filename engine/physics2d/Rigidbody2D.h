#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

class b2Body;

namespace engine {

class Collider2D;

// A body of the 2D world, in the object's x-y plane; angles in degrees, counter-clockwise.
// NaN or infinite inputs are refused with a log line.
class Rigidbody2D : public Component {
public:
    struct State {
        std::uint64_t id = 0;
        b2Body* body = nullptr;
        std::vector<Collider2D*> colliders;
        Vector2 preStepVelocity;
        Vector2 autoCenterOfMass;
        std::uint64_t seenVersion = ~0ull;
        bool registered = false;
        bool dirty = false;
        bool driven = false;  // a kinematic body moved by its transform this step
    };

    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Local to the object, unrotated; follows the colliders until set.
    Vector2 centerOfMass() const;
    void SetCenterOfMass(const Vector2& local);
    Vector2 worldCenterOfMass() const;

    Vector2 velocity() const;
    void SetVelocity(const Vector2& velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;  // degrees
    void MovePosition(const Vector2& position);
    void MoveRotation(float degrees);

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& position,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void WakeUp();
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

    State& physicsState() { return state_; }
    const State& physicsState() const { return state_; }
    // Applies every setting to the Box2D body (the back-end calls it after building the body).
    void ApplySettings();

private:
    bool Check(float v, const char* what) const;
    void Changed();

    State state_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    std::optional<Vector2> customCenter_;
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
};

}  // namespace engine
