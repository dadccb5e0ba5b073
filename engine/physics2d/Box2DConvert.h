#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include "engine/math/Quaternion.h"

namespace engine {
class Collider2D;
}

namespace engine::box2d {

inline b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// A 2D object turns about z; Box2D and the engine both count counter-clockwise in x-right, y-up.
inline float AngleOf(const Quaternion& rotation) {
    return rotation.eulerAngles().z * Mathf::Deg2Rad;
}
inline Quaternion RotationOf(float radians) {
    return Quaternion::Euler(0.0f, 0.0f, radians * Mathf::Rad2Deg);
}

// Every fixture carries the collider it was made for.
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace engine::box2d
