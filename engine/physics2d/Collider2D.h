#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// Base of the 2D colliders. Shapes live in the object's x-y plane, around `offset`, scaled by the
// object's world scale. Without a Rigidbody2D in its parents a collider is static.
class Collider2D : public Component {
public:
    // Where the back-end keeps a collider: fixtures on its rigidbody's Box2D body, or on a
    // static body of its own.
    struct State {
        std::uint64_t id = 0;
        Rigidbody2D* body = nullptr;
        b2Body* ownBody = nullptr;
        std::vector<b2Fixture*> fixtures;
        std::uint64_t seenVersion = ~0ull;
        Vector3 seenScale;
        // Pose in its body's space when placed, to tell a collider moved on its body from one
        // carried along by it.
        Vector3 bodyOffset;
        Quaternion bodyTurn;
        bool registered = false;
        bool dirty = false;
    };

    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    Rigidbody2D* attachedRigidbody() const { return state_.body; }

    void OnEnable() override;
    void OnDisable() override;

    // Convex polygons in the collider's own space (offset applied, world scale applied, before
    // its rotation); a circle is one point with a radius.
    struct Outline {
        std::vector<std::vector<Vector2>> polygons;
        Vector2 circleCenter;
        float circleRadius = 0.0f;
        bool circle = false;
    };
    virtual Outline BuildOutline(const Vector2& scale) const = 0;
    State& physicsState() { return state_; }
    const State& physicsState() const { return state_; }

protected:
    void ShapeChanged();

private:
    State state_;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    bool isTrigger_ = false;
};

}  // namespace engine
