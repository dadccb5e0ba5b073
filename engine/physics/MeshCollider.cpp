/*
 * Turns a shared collision mesh into Bullet shapes and maps points on its triangles back to
 * barycentric and texture coordinates. SetSharedMesh checks the mesh once and keeps the verdicts
 * in valid_ and grid_, which the later calls rely on. A convex collider becomes a hull; otherwise
 * an unscaled mesh is read in place and a scaled one is copied with the scale applied to its
 * vertices.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/TriangleTree.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    const std::string owner = gameObject() ? gameObject()->name() : "";
    // A null mesh leaves valid_ false, so the builders return null and SurfaceAt returns false
    // without touching mesh_.
    valid_ = mesh_ && mesh_->Validate(owner);
    // Rays trust the layout (a triangle's cell is its index halved), so it is checked once, here.
    grid_ = valid_ && mesh_->gridSide > 0 && mesh_->LaidOutAsGrid();
    if (valid_ && mesh_->gridSide > 0 && !grid_) {
        Debug::LogWarning("MeshCollider '" + owner +
                          "': not laid out as the height grid it says; rays walk its tree");
    }
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (!valid_ || mesh_->vertices.empty()) return nullptr;
    return convex_ ? BuildHull(scale) : BuildTriangles(scale);
}

// Gives the hull whatever convex_ says, for callers that cannot use a triangle shape.
std::shared_ptr<btCollisionShape> MeshCollider::BuildConvexShape(const Vector3& scale) const {
    if (!valid_ || mesh_->vertices.empty()) return nullptr;
    return BuildHull(scale);
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildHull(const Vector3& scale) const {
    auto hull = std::make_shared<btConvexHullShape>();
    // The false argument puts off the bounds update, which would otherwise run for each point;
    // recalcLocalAabb then does it once for the whole hull.
    for (const Vector3& v : mesh_->vertices)
        hull->addPoint(bullet::ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildTriangles(const Vector3& scale) const {
    if (mesh_->triangles.empty()) return nullptr;
    // Sharing needs a scale of exactly one, because the shared shape reads the mesh's vertices as
    // they are.
    return scale == Vector3::one() ? ShareTriangles() : CopyTriangles(scale);
}

// The shape reads the mesh's own arrays and the mesh's tree, made here when the mesh brought none;
// it keeps both alive. The bounds are the tree's: Bullet would walk every triangle six times.
std::shared_ptr<btCollisionShape> MeshCollider::ShareTriangles() const {
    std::shared_ptr<TriangleTree> tree = mesh_->tree;
    // The tree refers to triangles by index, so one with a different triangle count cannot serve
    // this mesh. A tree built here is not stored back in the mesh; the shape's deleter keeps it
    // alive.
    if (!tree || tree->triangleCount() != mesh_->triangleCount()) tree = TriangleTree::Build(*mesh_);
    auto* triangles = new btTriangleIndexVertexArray();
    triangles->addIndexedMesh(bullet::IndexedMeshOf(*mesh_), PHY_INTEGER);
    // Must come before the shape is constructed: its constructor takes these bounds if they are
    // set and computes them from the triangles if not.
    triangles->setPremadeAabb(bullet::ToBt(tree->boundsMin()), bullet::ToBt(tree->boundsMax()));
    // The last argument stops Bullet from building its own tree. The one set next stays owned by
    // TriangleTree, so deleting the shape does not free it.
    auto* shape = new btBvhTriangleMeshShape(triangles, true, false);
    shape->setOptimizedBvh(tree->bullet());
    return std::shared_ptr<btCollisionShape>(
        shape, [triangles, mesh = mesh_, tree = std::move(tree)](btCollisionShape* s) {
            delete s;
            delete triangles;
        });
}

std::shared_ptr<btCollisionShape> MeshCollider::CopyTriangles(const Vector3& scale) const {
    auto* triangles = new btTriangleMesh(true, false);
    const auto& t = mesh_->triangles;
    // Leftover indices that make no whole triangle are skipped: with 7 indices the loop runs for 0
    // and 3 and stops at 6.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        triangles->addTriangle(bullet::ToBt(Vector3::Scale(mesh_->vertices[t[i]], scale)),
                               bullet::ToBt(Vector3::Scale(mesh_->vertices[t[i + 1]], scale)),
                               bullet::ToBt(Vector3::Scale(mesh_->vertices[t[i + 2]], scale)));
    }
    // The shape only points at the triangle data, so the data lives exactly as long as the shape.
    return std::shared_ptr<btCollisionShape>(new btBvhTriangleMeshShape(triangles, true),
                                             [triangles](btCollisionShape* shape) {
                                                 delete shape;
                                                 delete triangles;
                                             });
}

const CollisionMesh* MeshCollider::rayGrid() const {
    const ColliderState& s = physicsState();
    // A scaled shape holds copied, scaled vertices, which the mesh's own numbers would no longer
    // match.
    const bool unscaled = s.seenScale == Vector3::one();
    return grid_ && !convex_ && unscaled ? mesh_.get() : nullptr;
}

bool MeshCollider::SurfaceAt(int triangle, const Vector3& worldPoint, Vector3& barycentric,
                             Vector2& uv) const {
    if (!valid_ || triangle < 0 || triangle >= mesh_->triangleCount()) return false;
    const int i0 = mesh_->triangles[triangle * 3];
    const int i1 = mesh_->triangles[triangle * 3 + 1];
    const int i2 = mesh_->triangles[triangle * 3 + 2];
    const Transform* t = transform();
    const Vector3 a = t->TransformPoint(mesh_->vertices[i0]);
    const Vector3 b = t->TransformPoint(mesh_->vertices[i1]);
    const Vector3 c = t->TransformPoint(mesh_->vertices[i2]);
    // Solves ap = v * ab + w * ac by dot products. With a (0,0,0), b (1,0,0), c (0,1,0) and the
    // point (0.25,0.5,0), v is 0.25, w is 0.5 and the result is (0.25, 0.25, 0.5). A point off the
    // plane counts as its projection, and one outside the triangle gets a negative weight, as
    // nothing is clamped.
    const Vector3 ab = b - a, ac = c - a, ap = worldPoint - a;
    const float d00 = Vector3::Dot(ab, ab), d01 = Vector3::Dot(ab, ac), d11 = Vector3::Dot(ac, ac);
    const float d20 = Vector3::Dot(ap, ab), d21 = Vector3::Dot(ap, ac);
    const float denom = d00 * d11 - d01 * d01;
    // The denominator is the square of twice the triangle's area, so a triangle collapsed to a
    // line or point stops here before the division.
    if (std::fabs(denom) < 1e-20f) return false;
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    barycentric = {1.0f - v - w, v, w};
    // Without one uv per vertex, uv keeps the value the caller passed in, and the call still
    // succeeds.
    if (mesh_->uv.size() == mesh_->vertices.size()) {
        const Vector2& u0 = mesh_->uv[i0];
        const Vector2& u1 = mesh_->uv[i1];
        const Vector2& u2 = mesh_->uv[i2];
        uv = u0 * barycentric.x + u1 * barycentric.y + u2 * barycentric.z;
    }
    return true;
}

}  // namespace engine
