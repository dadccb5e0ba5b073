#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

struct CollisionMesh;

// The closest hit of a ray on a height-grid mesh (CollisionMesh::gridSide), found by testing the
// triangles of the cells under the ray instead of walking the mesh's tree: a wheel's ray crosses
// one or two of the ground's hundred thousand triangles.
//
// It answers exactly as Bullet's walk would: the same triangle test on the same numbers, and
// every triangle the ray can touch among the candidates (the cells under the ray). The walk
// keeps the first of equally near hits in its tree order; where two triangles tie for the
// nearest, Answer declines and the walk decides.
class GridRaycast {
public:
    // Reports the hit to `result` as Bullet's own mesh ray test would (at most once, the nearest),
    // and returns true; false when the ray is too long for the grid or the nearest hit is a tie,
    // with nothing reported.
    static bool Answer(const CollisionMesh& mesh, const btCollisionObject& object,
                       const btVector3& rayFromWorld, const btVector3& rayToWorld,
                       btCollisionWorld::RayResultCallback& result);
};

}  // namespace engine
