/*
 * Checks the geometry of built and combined meshes, and the rules a mesh keeps when its data is
 * replaced, refused or dropped. One helper tests winding against the normals and is used for both
 * built shapes and merged ones. Refusals are counted through a log capture, and a backend that
 * draws nothing stands for the GPU, because its mere presence changes when a mesh lets go of its
 * arrays.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderBackend.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Every triangle wound clockwise seen from the side its normals point to, so back-face culling
// keeps the outside.
void ExpectOutwardFaces(const Mesh& mesh, const char* what) {
    // Checked before the arrays are indexed in step below. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size()) << what;
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size()) << what;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vector3& a = mesh.vertices()[tris[i]];
            // For (0,0,0), (0,1,0), (1,0,0) the product is (0,0,-1), so the normals must point to
            // -z, the side from which that order looks clockwise. A triangle without area gives 0
            // and fails as well.
            const Vector3 face =
                Vector3::Cross(mesh.vertices()[tris[i + 1]] - a, mesh.vertices()[tris[i + 2]] - a);
            const Vector3 n =
                mesh.normals()[tris[i]] + mesh.normals()[tris[i + 1]] + mesh.normals()[tris[i + 2]];
            ASSERT_GT(Vector3::Dot(face, n), 0.0f) << what << " triangle " << i / 3;
        }
    }
}

TEST(MeshBuilder, BuiltMeshesFaceOutwardsWithTheExpectedBounds) {
    TerrainData terrain;
    terrain.SetHeightmapResolution(5);
    terrain.SetSize({40, 10, 20});
    // One row of five samples, as fractions of the terrain's height: the highest, 0.8 of 10, gives
    // the 8 in the expected bounds.
    terrain.SetHeights(0, 0, 5, 1, {0, 0.2f, 0.4f, 0.6f, 0.8f});
    const struct {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        Vector3 min, max;
    } cases[] = {
        {"box", MeshBuilder::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"cylinder", MeshBuilder::Cylinder(1, 3, 8), {-1, -1.5f, -1}, {1, 1.5f, 1}},
        {"plane", MeshBuilder::Plane(10, 4, 3), {-5, 0, -2}, {5, 0, 2}},
        {"quad", MeshBuilder::Quad(2, 1), {-1, -0.5f, 0}, {1, 0.5f, 0}},
        {"sphere", MeshBuilder::Sphere(2, 12, 8), {-2, -2, -2}, {2, 2, 2}},
        {"heightmap", MeshBuilder::Heightmap(terrain), {0, 0, 0}, {40, 8, 20}},
    };
    for (const auto& c : cases) {
        ExpectOutwardFaces(*c.mesh, c.what);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh->bounds().min()[axis], c.min[axis], 1e-4f) << c.what << axis;
            EXPECT_NEAR(c.mesh->bounds().max()[axis], c.max[axis], 1e-4f) << c.what << axis;
        }
    }
}

TEST(MeshBuilder, RecalculatedNormalsMatchTheBuiltOnes) {
    auto box = MeshBuilder::Box();
    // A copy, because the next call rewrites the mesh's own normals.
    const std::vector<Vector3> built = box->normals();
    box->RecalculateNormals();
    for (size_t i = 0; i < built.size(); ++i) {
        // A dot product of 1 needs the same direction and unit length. A box can meet this since
        // its faces share no vertices: 24 in all, four to a side.
        EXPECT_NEAR(Vector3::Dot(built[i], box->normals()[i]), 1.0f, 1e-5f);
    }
}

TEST(MeshBuilder, CombineKeepsSubMeshesOrMergesThem) {
    auto box = MeshBuilder::Box();
    // The second piece has a negative z scale, which mirrors it and turns its winding around.
    // Merging has to reverse those triangles, or the outward check below fails.
    const std::vector<CombineInstance> pieces = {
        {box, 0, Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), Vector3::one())},
        {box, 0, Matrix4x4::TRS({-10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, -2})},
    };
    auto merged = MeshBuilder::Combine(pieces, true);
    EXPECT_EQ(merged->subMeshCount(), 1);
    // Two boxes of 24 vertices and 36 indices each.
    EXPECT_EQ(merged->vertexCount(), 48);
    EXPECT_EQ(merged->GetTriangles(0).size(), 72u);
    EXPECT_NEAR(merged->bounds().min().x, -11.0f, 1e-4f);  // turned 90 degrees: z extent 2 on x
    EXPECT_NEAR(merged->bounds().max().x, 10.5f, 1e-4f);
    ExpectOutwardFaces(*merged, "merged, one piece mirrored");

    auto split = MeshBuilder::Combine(pieces, false);
    EXPECT_EQ(split->subMeshCount(), 2);
    // Sub-meshes share one vertex array, so the second box's indices start after the 24 vertices
    // of the first.
    EXPECT_EQ(split->GetTriangles(1).front(), 24u);
}

TEST(Mesh, MalformedTrianglesAndAttributesAreRefused) {
    Mesh mesh("broken");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    LogCapture log;
    // Refused in turn: a count that is no multiple of three, an index past the last vertex, a
    // sub-mesh that does not exist, and one UV for three vertices. Each logs one problem, and the
    // triangles set earlier stay.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));
    mesh.SetUVs({{0, 0}});
    EXPECT_EQ(log.problems(), 4);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 3u);
    EXPECT_TRUE(mesh.uv().empty());
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
}

TEST(Mesh, NewVerticesDropAttributesThatNoLongerFit) {
    auto quad = MeshBuilder::Quad();
    // Two vertices replace four, so the old normals and UVs no longer match in number; the bounds
    // follow the new points.
    quad->SetVertices({{0, 0, 0}, {1, 1, 1}});
    EXPECT_TRUE(quad->normals().empty());
    EXPECT_TRUE(quad->uv().empty());
    EXPECT_NEAR(quad->bounds().size().x, 1.0f, 1e-6f);
}

class NoScreen : public RenderBackend {
public:
    void RenderCamera(Camera&) override {}
    bool ReadScreenBlock(int, int, int, int, std::span<Color32>) override { return false; }
};

// Static geometry's arrays go once the GPU has them (at once with no GPU), and the mesh still
// tells the drawer its counts and bounds; the version stays, so the GPU copy stays valid.
TEST(Mesh, NoLongerReadableArraysGoOnceUploadedAndCountsStay) {
    for (const bool gpu : {false, true}) {
        SCOPED_TRACE(gpu ? "with a GPU" : "without one");
        NoScreen screen;
        if (gpu) RenderBackend::SetCurrent(&screen);
        auto box = MeshBuilder::Box();
        // A second sub-mesh of three indices shows that counts are kept per sub-mesh and not only
        // as a total.
        box->SetSubMeshCount(2);
        ASSERT_TRUE(box->SetTriangles({0, 1, 2}, 1));
        const int indices = box->GetIndexCount(0);
        const Bounds bounds = box->bounds();
        const std::uint64_t version = box->version();
        box->MarkNoLongerReadable();
        // With a backend the arrays must wait for the upload; without one nobody will fetch them,
        // so they are already gone.
        EXPECT_EQ(box->isReadable(), gpu);
        EXPECT_EQ(box->vertices().size(), gpu ? 24u : 0u);
        box->Uploaded();
        // Done before `screen` goes out of scope, so no pointer to a dead backend remains.
        RenderBackend::SetCurrent(nullptr);

        EXPECT_FALSE(box->isReadable());
        EXPECT_TRUE(box->vertices().empty() && box->normals().empty() && box->uv().empty());
        EXPECT_TRUE(box->GetTriangles(0).empty());
        EXPECT_EQ(box->vertexCount(), 24);
        EXPECT_EQ(box->GetIndexCount(0), indices);
        EXPECT_EQ(box->GetIndexCount(1), 3);
        // There is no sub-mesh 2, and asking for its count gives 0.
        EXPECT_EQ(box->GetIndexCount(2), 0);
        EXPECT_EQ(box->bounds().center, bounds.center);
        EXPECT_EQ(box->version(), version);

        // New vertices make the mesh readable again, but the kept index counts are cleared, as
        // they described triangles of the old vertices.
        box->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        EXPECT_TRUE(box->isReadable());
        EXPECT_EQ(box->GetIndexCount(0), 0);
    }
}

TEST(Mesh, AnUploadLeavesOtherMeshesReadable) {
    auto quad = MeshBuilder::Quad();
    // Only a mesh marked as no longer readable gives up its arrays on upload.
    quad->Uploaded();
    EXPECT_TRUE(quad->isReadable());
    EXPECT_EQ(quad->vertices().size(), 4u);
}

}  // namespace
}  // namespace engine
