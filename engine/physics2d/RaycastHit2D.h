#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider2D;

// What a 2D ray met; reads as false when it met nothing.
struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Ref<Collider2D> colliderRef;

    Collider2D* collider() const { return colliderRef.get(); }
    explicit operator bool() const { return collider() != nullptr; }
};

}  // namespace engine
