/*
 * Builds a quantized Bullet tree over a mesh's triangles, or restores one from a stream without
 * building it again. Build works out the bounds and lets Bullet create the nodes; Write stores the
 * bounds, the triangle count and then the tree's fields. Read takes them back in the same order
 * and hands out a tree only after its structure has been checked against the expected triangle
 * count. The tree is created as OpenTree on both paths, which is what lets Write reach Bullet's
 * protected members.
 */
#include "engine/physics/TriangleTree.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

namespace {

using bullet::FromBt;
using bullet::ToBt;

// Nodes and subtree headers are written and read as whole values, which only works while they can
// be copied byte for byte.
static_assert(std::is_trivially_copyable_v<btQuantizedBvhNode>);
static_assert(std::is_trivially_copyable_v<btBvhSubtreeInfo>);

// Bullet keeps the parts of its tree protected; a tree made as this type can be read and filled.
class OpenTree : public btOptimizedBvh {
public:
    void Write(BinaryWriter& out) const;
    bool Read(BinaryReader& in, int triangleCount);

private:
    bool Sound(int triangleCount) const;
};

template <class T>
void PutArray(BinaryWriter& out, const btAlignedObjectArray<T>& values) {
    out.PutCount(static_cast<std::size_t>(values.size()));
    for (int i = 0; i < values.size(); ++i) out.Put(values[i]);
}

template <class T>
bool GetArray(BinaryReader& in, btAlignedObjectArray<T>& values) {
    std::size_t count = 0;
    // A failed count returns before the resize, so the array is never sized from it.
    if (!in.GetCount(count, sizeof(T))) return false;
    values.resize(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) in.Get(values[static_cast<int>(i)]);
    // The single reads above are not tested one by one; a failure in them shows up here.
    return in.ok();
}

void PutVector(BinaryWriter& out, const btVector3& v) {
    out.Put(FromBt(v));
}

bool GetVector(BinaryReader& in, btVector3& v) {
    Vector3 read;
    if (!in.Get(read)) return false;
    v = ToBt(read);
    return true;
}

void OpenTree::Write(BinaryWriter& out) const {
    // The library version leads, so that Read can refuse a tree laid out by a different Bullet.
    out.Put(static_cast<int>(BT_BULLET_VERSION));
    PutVector(out, m_bvhAabbMin);
    PutVector(out, m_bvhAabbMax);
    PutVector(out, m_bvhQuantization);
    out.Put(m_bulletVersion);
    out.Put(m_curNodeIndex);
    out.Put(m_useQuantization);
    out.Put(static_cast<int>(m_traversalMode));
    PutArray(out, m_quantizedContiguousNodes);
    PutArray(out, m_SubtreeHeaders);
    out.Put(m_subtreeHeaderCount);
}

// The fields must be read in exactly the order Write puts them. Their results are ignored until
// the one ok() test, and nothing read is used for walking the tree before Sound has passed it.
bool OpenTree::Read(BinaryReader& in, int triangleCount) {
    int version = 0, traversal = 0;
    in.Get(version);
    GetVector(in, m_bvhAabbMin);
    GetVector(in, m_bvhAabbMax);
    GetVector(in, m_bvhQuantization);
    in.Get(m_bulletVersion);
    in.Get(m_curNodeIndex);
    in.Get(m_useQuantization);
    in.Get(traversal);
    GetArray(in, m_quantizedContiguousNodes);
    GetArray(in, m_SubtreeHeaders);
    in.Get(m_subtreeHeaderCount);
    if (!in.ok()) return false;
    // The traversal mode is range-checked as an int before it is cast to the enum.
    if (version != BT_BULLET_VERSION || traversal < TRAVERSAL_STACKLESS ||
        traversal > TRAVERSAL_RECURSIVE) {
        return false;
    }
    m_traversalMode = static_cast<btTraversalMode>(traversal);
    return Sound(triangleCount);
}

// Bullet walks the nodes by their escape indices and trusts them: each must stay in the tree.
bool OpenTree::Sound(int triangleCount) const {
    const int nodes = m_quantizedContiguousNodes.size();
    const auto finite = [](const btVector3& v) {
        return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
    };
    // Only quantized nodes are stored, so a tree that claims to be unquantized would have none to
    // walk. The node array may be longer than m_curNodeIndex, which counts the nodes in use.
    if (!m_useQuantization || m_curNodeIndex < 1 || m_curNodeIndex > nodes ||
        m_subtreeHeaderCount != m_SubtreeHeaders.size() || !finite(m_bvhAabbMin) ||
        !finite(m_bvhAabbMax) || !finite(m_bvhQuantization) || !(m_bvhQuantization.minAxis() >= 0)) {
        return false;
    }
    // A leaf must name part 0, since Build adds a single mesh. An inner node's escape index is the
    // jump past its subtree: with 5 nodes in use, node 2 may jump at most 3, landing just past the
    // end. A jump of 0 would never advance.
    for (int i = 0; i < m_curNodeIndex; ++i) {
        const btQuantizedBvhNode& node = m_quantizedContiguousNodes[i];
        if (node.isLeafNode()) {
            if (node.getPartId() != 0 || node.getTriangleIndex() >= triangleCount) return false;
        } else if (node.getEscapeIndex() < 1 || node.getEscapeIndex() > m_curNodeIndex - i) {
            return false;
        }
    }
    for (int i = 0; i < m_SubtreeHeaders.size(); ++i) {
        const btBvhSubtreeInfo& subtree = m_SubtreeHeaders[i];
        // Comparing with the nodes left after the root avoids adding two large numbers that could
        // overflow. A root beyond the end leaves zero or less, which no size of at least 1 fits.
        if (subtree.m_rootNodeIndex < 0 || subtree.m_subtreeSize < 1 ||
            subtree.m_subtreeSize > m_curNodeIndex - subtree.m_rootNodeIndex) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Constructor and destructor are defined here because the header only declares btOptimizedBvh, and
// the unique_ptr needs the full type to delete it.
TriangleTree::TriangleTree() = default;
TriangleTree::~TriangleTree() = default;

std::shared_ptr<TriangleTree> TriangleTree::Build(const CollisionMesh& mesh) {
    std::shared_ptr<TriangleTree> tree(new TriangleTree());
    // The shape's own bounds: its margin is zero, and only vertices of triangles count.
    const Vector3 first = mesh.vertices[static_cast<std::size_t>(mesh.triangles.front())];
    // Starting from a used vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it. The mesh needs at least one triangle for this.
    tree->boundsMin_ = tree->boundsMax_ = first;
    Vector3& lo = tree->boundsMin_;
    Vector3& hi = tree->boundsMax_;
    for (int index : mesh.triangles) {
        const Vector3& v = mesh.vertices[static_cast<std::size_t>(index)];
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    tree->triangleCount_ = mesh.triangleCount();
    // This is only a view of the mesh for the build; the finished tree holds its own nodes, so the
    // view may go when the function returns.
    btTriangleIndexVertexArray triangles;
    triangles.addIndexedMesh(bullet::IndexedMeshOf(mesh), PHY_INTEGER);
    tree->bvh_ = std::make_unique<OpenTree>();
    tree->bvh_->build(&triangles, true, ToBt(tree->boundsMin_), ToBt(tree->boundsMax_));
    return tree;
}

void TriangleTree::Write(BinaryWriter& out) const {
    out.Put(boundsMin_);
    out.Put(boundsMax_);
    out.Put(triangleCount_);
    static_cast<const OpenTree*>(bvh_.get())->Write(out);
}

std::shared_ptr<TriangleTree> TriangleTree::Read(BinaryReader& in, int triangleCount) {
    std::shared_ptr<TriangleTree> tree(new TriangleTree());
    in.Get(tree->boundsMin_);
    in.Get(tree->boundsMax_);
    in.Get(tree->triangleCount_);
    auto bvh = std::make_unique<OpenTree>();
    // The tests run in order and stop at the first failure, so the nodes are not read when the
    // stored triangle count differs from the caller's.
    const bool sound = in.ok() && tree->triangleCount_ == triangleCount &&
                       tree->boundsMin_.isFinite() && tree->boundsMax_.isFinite() &&
                       bvh->Read(in, triangleCount);
    if (!sound) {
        // Bytes that read well but describe a bad tree must fail the reader too, so the caller
        // sees one kind of error.
        in.Fail();
        return nullptr;
    }
    tree->bvh_ = std::move(bvh);
    return tree;
}

}  // namespace engine
