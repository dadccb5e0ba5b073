#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Ray casts, sphere casts and sphere overlaps against the Bullet world. Directions need not be
// unit length; a zero direction or a non-finite input finds nothing.
class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsWorld& world) : world_(world) {}

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 const QueryFilter& filter, RaycastHit* hit) const;
    // Every collider along the ray once, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, const QueryFilter& filter) const;
    // Colliders that the sphere already overlaps at its start are not reported.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, const QueryFilter& filter, RaycastHit* hit) const;
    // In the order the colliders joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         const QueryFilter& filter) const;

private:
    PhysicsWorld& world_;
};

}  // namespace engine
