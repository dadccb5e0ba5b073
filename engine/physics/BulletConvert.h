#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/Quaternion.h"

namespace engine::bullet {

// Positions and torques cross over unchanged: Bullet's maths does not care about handedness, and
// the engine's quaternions use the same convention, so only the types differ.
static_assert(sizeof(btScalar) == 4, "the physics module needs the float build of Bullet");

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::bullet
