#pragma once

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/CollisionMesh.h"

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

// Bullet reads the mesh's own arrays (the ground's are megabytes) instead of a copy.
inline btIndexedMesh IndexedMeshOf(const CollisionMesh& mesh) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads vertices as three floats");
    btIndexedMesh part;
    part.m_numTriangles = mesh.triangleCount();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    return part;
}

}  // namespace engine::bullet
