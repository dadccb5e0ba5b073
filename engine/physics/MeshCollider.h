#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// A collider from a mesh: its convex hull when `convex`, else the triangles themselves. Triangle
// meshes are for static and kinematic objects; on a moving rigidbody the hull is used instead.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool isConcave() const override { return !convex_; }
    // The mesh, when rays may look up its grid cells: a triangle mesh laid out as a height grid,
    // whose Bullet shape holds its vertices unscaled.
    const CollisionMesh* rayGrid() const override;
    std::shared_ptr<btCollisionShape> BuildConvexShape(const Vector3& scale) const override;

    // Barycentric coordinate and texture coordinate of `worldPoint` on triangle `triangle`.
    // False when the mesh has no such triangle; the texture coordinate stays zero without uvs.
    bool SurfaceAt(int triangle, const Vector3& worldPoint, Vector3& barycentric,
                   Vector2& uv) const;

private:
    std::shared_ptr<btCollisionShape> BuildHull(const Vector3& scale) const;
    std::shared_ptr<btCollisionShape> BuildTriangles(const Vector3& scale) const;
    std::shared_ptr<btCollisionShape> ShareTriangles() const;
    std::shared_ptr<btCollisionShape> CopyTriangles(const Vector3& scale) const;

    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
    bool valid_ = false;
    bool grid_ = false;
};

}  // namespace engine
