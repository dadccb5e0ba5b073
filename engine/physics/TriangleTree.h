#pragma once

#include <memory>

#include "engine/math/Vector3.h"

class btOptimizedBvh;

namespace engine {

class BinaryReader;
class BinaryWriter;
struct CollisionMesh;

// Bullet's bounding-volume tree over the triangles of a mesh, made apart from the collider: the
// tree of a large mesh (the ground's: about a second of work) can then be made while the scene
// loads, shared by every collider of that mesh, kept, and written out and read back node for
// node, so rays and contacts walk the same triangles in the same order either way.
class TriangleTree {
public:
    ~TriangleTree();
    TriangleTree(const TriangleTree&) = delete;
    TriangleTree& operator=(const TriangleTree&) = delete;

    // The tree Bullet builds for `mesh` as an unscaled triangle collider. The mesh must be valid.
    static std::shared_ptr<TriangleTree> Build(const CollisionMesh& mesh);
    void Write(BinaryWriter& out) const;
    // Null, with the reader failed, when the bytes are not a whole, sound tree over
    // `triangleCount` triangles (every node, escape and subtree inside the tree).
    static std::shared_ptr<TriangleTree> Read(BinaryReader& in, int triangleCount);

    // The mesh's bounds, as Bullet works them out for the collider's shape.
    const Vector3& boundsMin() const { return boundsMin_; }
    const Vector3& boundsMax() const { return boundsMax_; }
    int triangleCount() const { return triangleCount_; }
    // Bullet's shape reads the tree but never changes it (no refit of static meshes).
    btOptimizedBvh* bullet() const { return bvh_.get(); }

private:
    TriangleTree();

    std::unique_ptr<btOptimizedBvh> bvh_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    int triangleCount_ = 0;
};

}  // namespace engine
