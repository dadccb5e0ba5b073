#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleTree.h"

using namespace engine;

namespace {

// Uneven ground, and one vertex in no triangle: the bounds come from the triangles only.
std::shared_ptr<CollisionMesh> Uneven(int side) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (int k = 0; k < side; ++k) {
        for (int i = 0; i < side; ++i)
            mesh->vertices.push_back({i * 2.0f, std::sin(i * 0.9f) + std::cos(k * 0.5f), k * 2.0f});
    }
    mesh->vertices.push_back({-50.0f, 80.0f, -50.0f});  // in no triangle
    for (int k = 0; k + 1 < side; ++k) {
        for (int i = 0; i + 1 < side; ++i) {
            const int v00 = k * side + i, v10 = v00 + 1, v01 = v00 + side, v11 = v01 + 1;
            mesh->triangles.insert(mesh->triangles.end(), {v00, v01, v11, v00, v11, v10});
        }
    }
    return mesh;
}

std::vector<std::uint8_t> Bytes(const TriangleTree& tree) {
    BinaryWriter out;
    tree.Write(out);
    return out.Take();
}

std::shared_ptr<TriangleTree> ReadBack(const std::vector<std::uint8_t>& bytes, int triangles) {
    BinaryReader in(bytes);
    return TriangleTree::Read(in, triangles);
}

// Every triangle a ray's walk reports, in the order the walk reports them.
struct Visits : btNodeOverlapCallback {
    std::vector<int> triangles;
    void processNode(int, int triangle) override { triangles.push_back(triangle); }
};

std::vector<int> Walk(const TriangleTree& tree, const Vector3& from, const Vector3& to) {
    Visits visits;
    tree.bullet()->reportRayOverlappingNodex(&visits, bullet::ToBt(from), bullet::ToBt(to));
    return visits.triangles;
}

}  // namespace

// Built apart, the tree must be the one Bullet builds inside the shape, node for node: rays and
// contacts then meet the same triangles in the same order, and the game's traces stay the same.
TEST(TriangleTreeTest, IsTheTreeBulletBuildsForTheShape) {
    const auto mesh = Uneven(40);
    btTriangleIndexVertexArray triangles;
    triangles.addIndexedMesh(bullet::IndexedMeshOf(*mesh), PHY_INTEGER);
    btBvhTriangleMeshShape bullets(&triangles, true);
    const auto tree = TriangleTree::Build(*mesh);

    btVector3 lo, hi;
    bullets.getAabb(btTransform::getIdentity(), lo, hi);
    EXPECT_EQ(bullet::FromBt(lo), tree->boundsMin());
    EXPECT_EQ(bullet::FromBt(hi), tree->boundsMax());
    const auto& expected = bullets.getOptimizedBvh()->getQuantizedNodeArray();
    const auto& made = tree->bullet()->getQuantizedNodeArray();
    ASSERT_EQ(made.size(), expected.size());
    EXPECT_EQ(std::memcmp(&made[0], &expected[0], sizeof(made[0]) * made.size()), 0);
    const auto& expectedSubtrees = bullets.getOptimizedBvh()->getSubtreeInfoArray();
    const auto& madeSubtrees = tree->bullet()->getSubtreeInfoArray();
    ASSERT_EQ(madeSubtrees.size(), expectedSubtrees.size());
    for (int i = 0; i < madeSubtrees.size(); ++i) {
        EXPECT_EQ(madeSubtrees[i].m_rootNodeIndex, expectedSubtrees[i].m_rootNodeIndex);
        EXPECT_EQ(madeSubtrees[i].m_subtreeSize, expectedSubtrees[i].m_subtreeSize);
    }
}

TEST(TriangleTreeTest, ReadBackItWalksTheSameTrianglesInTheSameOrder) {
    const auto mesh = Uneven(40);
    const auto built = TriangleTree::Build(*mesh);
    const std::vector<std::uint8_t> bytes = Bytes(*built);
    const auto read = ReadBack(bytes, mesh->triangleCount());
    ASSERT_TRUE(read);
    EXPECT_EQ(Bytes(*read), bytes);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-5.0f, 85.0f);
    for (int n = 0; n < 200; ++n) {
        const Vector3 from{across(random), 5.0f, across(random)};
        const Vector3 to{across(random), -3.0f, across(random)};
        ASSERT_EQ(Walk(*read, from, to), Walk(*built, from, to));
    }
}

// The tree comes from a file: Bullet trusts every index in it, so none may point out of the tree
// or past the mesh's triangles, and a cut-short tree is no tree.
TEST(TriangleTreeTest, ADamagedTreeIsRefusedOrStaysInsideItself) {
    const auto mesh = Uneven(6);
    const std::vector<std::uint8_t> bytes = Bytes(*TriangleTree::Build(*mesh));
    EXPECT_FALSE(ReadBack(bytes, mesh->triangleCount() + 1));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + cut);
        ASSERT_FALSE(ReadBack(part, mesh->triangleCount())) << "cut at " << cut;
    }
    int refused = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7f}, std::uint8_t{0xff}}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] = value;
            const auto read = ReadBack(damaged, mesh->triangleCount());
            if (!read) {
                ++refused;
                continue;
            }
            for (int triangle : Walk(*read, {-1.0f, 3.0f, -1.0f}, {11.0f, -2.0f, 11.0f}))
                ASSERT_LT(triangle, mesh->triangleCount()) << "byte " << at;
        }
    }
    EXPECT_GT(refused, 0);
}

// A collider over a mesh that brings its tree hits what one that builds its own hits.
TEST_F(PhysicsTest, AColliderUsesTheTreeItsMeshBrings) {
    const auto own = Uneven(30);
    auto brought = std::make_shared<CollisionMesh>(*own);
    brought->tree = ReadBack(Bytes(*TriangleTree::Build(*own)), own->triangleCount());
    ASSERT_TRUE(brought->tree);
    GameObject* a = GameObject::Create("Own");
    a->SetLayer(3);
    a->AddComponent<MeshCollider>()->SetSharedMesh(own);
    GameObject* b = GameObject::Create("Brought");
    b->SetLayer(4);
    b->AddComponent<MeshCollider>()->SetSharedMesh(brought);
    int hits = 0;
    for (int n = 0; n < 100; ++n) {
        const Vector3 from{0.5f + n * 0.57f, 6.0f, 1.0f + n * 0.53f};
        const Vector3 down{0.05f, -1.0f, 0.02f};
        RaycastHit ha, hb;
        const bool hitA = Physics::Raycast(from, down, ha, 20.0f, 1 << 3);
        ASSERT_EQ(hitA, Physics::Raycast(from, down, hb, 20.0f, 1 << 4));
        if (!hitA) continue;
        ++hits;
        EXPECT_EQ(ha.point, hb.point);
        EXPECT_EQ(ha.triangleIndex, hb.triangleIndex);
    }
    EXPECT_GT(hits, 90);
}
