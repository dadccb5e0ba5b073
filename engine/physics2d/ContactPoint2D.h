#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider2D;

// One contact point as the receiving side sees it; the normal points from the other collider
// towards this one.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // this one
};

}  // namespace engine
