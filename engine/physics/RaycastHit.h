#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray or sphere cast met. `distance` is along the cast from its origin; for a sphere cast
// `point` is where the sphere touched. Triangle meshes add the triangle and its texture
// coordinate at the hit; other shapes leave triangleIndex at -1.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
    Ref<Collider> colliderRef;

    Collider* collider() const { return colliderRef.get(); }
    Rigidbody* rigidbody() const;
    // The rigidbody's transform when the collider has one, else the collider's own.
    Transform* transform() const;
    // The top of the hierarchy the collider lives in (the car, not its bumper).
    GameObject* root() const;
};

}  // namespace engine
