#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point of a contact as the receiving side sees it: the normal points from the other
// collider towards this one; a negative separation is a penetration depth.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
