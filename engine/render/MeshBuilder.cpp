/*
 * Generates box, cylinder, plane, quad, sphere and terrain meshes, and merges existing meshes into
 * one. The shapes and terrain patches collect their corners in a Parts, whose Add returns the
 * index that the triangle list then refers to, and Build moves the lists into a Mesh. Combine
 * gathers its pieces in a CombinedParts instead, which places vertices by each instance's matrix.
 * Both paths set vertices before anything else, because Mesh checks the other lists against them.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Parts {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    // Pushes to all three lists together, so their lengths stay equal as Mesh::SetNormals and
    // SetUVs require.
    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Corners in clockwise order as seen from the front: lower left, upper left, upper right,
    // lower right.
    void Quad(std::uint32_t ll, std::uint32_t ul, std::uint32_t ur, std::uint32_t lr) {
        // Splits the quad along the diagonal from lower left to upper right, both halves
        // clockwise: corners 0, 1, 2, 3 give triangles 0, 1, 2 and 0, 2, 3.
        triangles.insert(triangles.end(), {ll, ul, ur, ll, ur, lr});
    }
    // Moves the lists out, so a Parts can be built only once. All triangles land in sub-mesh 0.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Angle 0 lies on +z and a quarter turn on +x. With radius 1 and y 0 the result is also a unit
// normal pointing out from the axis.
Vector3 PointOnCircle(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

}  // namespace

// Each face gets four corners of its own, 24 in all, because a corner shared by three faces could
// hold only one normal.
std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size) {
    Parts parts;
    const Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    // The top and bottom faces take their up direction along z, since y is parallel to their
    // normals and the cross product below would be zero.
    static constexpr Face kFaces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                      {{-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                                      {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& face : kFaces) {
        // Right as seen by a viewer looking at the face from outside (left-handed cross).
        const Vector3 right = Vector3::Cross(face.up, -face.normal);
        const Vector3 c = Vector3::Scale(face.normal, half);
        const Vector3 r = Vector3::Scale(right, half);
        const Vector3 u = Vector3::Scale(face.up, half);
        const auto ll = parts.Add(c - r - u, face.normal, {0, 0});
        const auto ul = parts.Add(c - r + u, face.normal, {0, 1});
        const auto ur = parts.Add(c + r + u, face.normal, {1, 1});
        const auto lr = parts.Add(c + r - u, face.normal, {1, 0});
        parts.Quad(ll, ul, ur, lr);
    }
    return parts.Build("Box");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Parts parts;
    const float top = height * 0.5f, bottom = -height * 0.5f;
    const float step = 2.0f * Mathf::PI / segments;
    // Runs one past the last segment: the seam's two points are repeated with u = 1, as sharing
    // those at u = 0 would squeeze the whole texture backwards into the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float a = i * step;
        const Vector3 n = PointOnCircle(1.0f, a, 0.0f);
        const float u = static_cast<float>(i) / segments;
        parts.Add(PointOnCircle(radius, a, bottom), n, {u, 0});
        parts.Add(PointOnCircle(radius, a, top), n, {u, 1});
    }
    // Seen from outside, increasing angle runs to the viewer's left.
    for (int i = 0; i < segments; ++i) {
        // Each step added a bottom and then a top vertex, so bottoms are even and tops odd: i = 1
        // gives b0 = 2, t0 = 3, b1 = 4, t1 = 5.
        const auto b0 = static_cast<std::uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        parts.Quad(b1, t1, t0, b0);
    }
    for (const float y : {top, bottom}) {
        const Vector3 n = y > 0 ? Vector3::up() : Vector3::down();
        // The caps add their own vertices instead of reusing the side's, whose normals point
        // outwards rather than along y.
        const auto centre = parts.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float a0 = i * step, a1 = (i + 1) * step;
            // The texture coordinates map the rim to a circle inside the unit square: angle 0
            // gives (0.5, 1).
            const auto p0 = parts.Add(PointOnCircle(radius, a0, y), n,
                                      {0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)});
            const auto p1 = parts.Add(PointOnCircle(radius, a1, y), n,
                                      {0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)});
            // From above, increasing angle turns clockwise (z towards x).
            if (y > 0) {
                parts.triangles.insert(parts.triangles.end(), {centre, p0, p1});
            } else {
                parts.triangles.insert(parts.triangles.end(), {centre, p1, p0});
            }
        }
    }
    return parts.Build("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int segments) {
    segments = std::max(segments, 1);
    Parts parts;
    // A side of `segments` cells has one more vertex than cells.
    const int n = segments + 1;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / segments, v = static_cast<float>(z) / segments;
            parts.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    }
    for (int z = 0; z < segments; ++z) {
        for (int x = 0; x < segments; ++x) {
            // Vertices were added row by row along x. With 2 segments n is 3, so cell x = 1, z = 1
            // has corners 4, 7, 8 and 5.
            const auto ll = static_cast<std::uint32_t>(z * n + x);
            parts.Quad(ll, ll + n, ll + n + 1, ll + 1);
        }
    }
    return parts.Build("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height) {
    Parts parts;
    const float w = width * 0.5f, h = height * 0.5f;
    // A viewer on the -z side looking along +z sees +x on the right, so the lower left corner is
    // at -w.
    const Vector3 n = Vector3::back();
    const auto ll = parts.Add({-w, -h, 0}, n, {0, 0});
    const auto ul = parts.Add({-w, h, 0}, n, {0, 1});
    const auto ur = parts.Add({w, h, 0}, n, {1, 1});
    const auto lr = parts.Add({w, -h, 0}, n, {1, 0});
    parts.Quad(ll, ul, ur, lr);
    return parts.Build("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Fewer than two rings would leave only the poles, with no circle of vertices between them.
    rings = std::max(rings, 2);
    Parts parts;
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * r / rings;  // 0 at the bottom pole
        const float y = -std::cos(polar), ring = std::sin(polar);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::PI * s / segments;
            // Already of unit length, as ring and y are the sine and cosine of one angle, so it
            // serves as the normal and, scaled by radius, as the position.
            const Vector3 n = {ring * std::sin(a), y, ring * std::cos(a)};
            parts.Add(n * radius, n,
                      {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // The default 24 segments and 16 rings give 24 * (2 * 16 - 2) = 720 triangles, as the bottom
    // and top rings have one triangle per segment.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto b0 = static_cast<std::uint32_t>(r) * row + s;
            // The left corners take the higher index because, as on the cylinder, the angle grows
            // to the viewer's left.
            const std::uint32_t ll = b0 + 1, ul = b0 + 1 + row, ur = b0 + row, lr = b0;
            // At the poles one triangle of the quad has no area; leave it out.
            if (r > 0) parts.triangles.insert(parts.triangles.end(), {ll, ur, lr});
            if (r + 1 < rings) parts.triangles.insert(parts.triangles.end(), {ll, ul, ur});
        }
    }
    return parts.Build("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Heightmap(const TerrainData& data, int step) {
    const int resolution = data.heightmapResolution();
    step = std::clamp(step, 1, resolution - 1);
    // Rounds down to a whole number of steps: resolution 10 with step 4 ends at sample 8, so
    // sample 9 is not reached.
    const int last = (resolution - 1) / step * step;
    return HeightmapPatch(data, step, 0, 0, last, last);
}

std::shared_ptr<Mesh> MeshBuilder::HeightmapPatch(const TerrainData& data, int step, int x0,
                                                  int z0, int x1, int z1) {
    const int resolution = data.heightmapResolution();
    step = std::clamp(step, 1, resolution - 1);
    // Counts samples, both ends included: 0 to 8 with step 4 gives 3. An end off the step is not
    // reached, and a reversed range collapses to one sample, which yields no triangles.
    const int nx = std::max(x1 - x0, 0) / step + 1, nz = std::max(z1 - z0, 0) / step + 1;
    const Vector3 size = data.size();
    Parts parts;
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int x = x0 + i * step, z = z0 + j * step;
            // Divides by the whole terrain's extent, not the patch's, so neighbouring patches get
            // equal positions, normals and texture coordinates at samples they share.
            const float u = static_cast<float>(x) / (resolution - 1);
            const float v = static_cast<float>(z) / (resolution - 1);
            parts.Add({u * size.x, data.GetHeight(x, z), v * size.z},
                      data.GetInterpolatedNormal(u, v), {u, v});
        }
    }
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const auto ll = static_cast<std::uint32_t>(j * nx + i);
            const auto row = static_cast<std::uint32_t>(nx);
            parts.Quad(ll, ll + row, ll + row + 1, ll + 1);
        }
    }
    return parts.Build("Terrain");
}

namespace {

// The vertices of one sub-mesh, placed by a transform, appended to a combined mesh.
struct CombinedParts {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    bool withNormals = true, withUv = true;

    void Append(const CombineInstance& piece, std::vector<std::uint32_t>& out) {
        const Mesh& mesh = *piece.mesh;
        const Matrix4x4& m = piece.transform;
        const Matrix4x4 inv = m.inverse();
        // One piece without normals or UVs turns the flag off for the whole combined mesh, and
        // later pieces cannot turn it on again.
        withNormals = withNormals && !mesh.normals().empty();
        withUv = withUv && !mesh.uv().empty();
        const Vector3 ax{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
        const Vector3 ay{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
        const Vector3 az{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        // The columns are the images of the local axes, and a negative triple product means the
        // transform flips handedness: scale (-1, 1, 1) gives -1. Swapping two corners of each
        // triangle below restores the clockwise front.
        const bool mirrored = Vector3::Dot(Vector3::Cross(ax, ay), az) < 0.0f;
        // Only the vertices this sub-mesh uses are copied.
        std::vector<std::int64_t> remap(static_cast<size_t>(mesh.vertexCount()), -1);
        const auto& tris = mesh.GetTriangles(piece.subMeshIndex);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const std::uint32_t corners[3] = {tris[t], tris[mirrored ? t + 2 : t + 1],
                                              tris[mirrored ? t + 1 : t + 2]};
            for (std::uint32_t v : corners) {
                // A vertex is copied at its first use and its new index remembered, so triangles
                // that shared it still do.
                if (remap[v] < 0) remap[v] = Add(mesh, m, inv, static_cast<int>(v));
                out.push_back(static_cast<std::uint32_t>(remap[v]));
            }
        }
    }

    std::int64_t Add(const Mesh& mesh, const Matrix4x4& m, const Matrix4x4& inv, int i) {
        vertices.push_back(m.MultiplyPoint(mesh.vertices()[static_cast<size_t>(i)]));
        const Vector3 n =
            mesh.normals().empty() ? Vector3::up() : mesh.normals()[static_cast<size_t>(i)];
        // Normals go through the inverse transpose so non-uniform scale keeps them square.
        normals.push_back(Vector3(inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                                  inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                                  inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z)
                              .normalized());
        uv.push_back(mesh.uv().empty() ? Vector2() : mesh.uv()[static_cast<size_t>(i)]);
        return static_cast<std::int64_t>(vertices.size() - 1);
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Combine(const std::vector<CombineInstance>& instances,
                                           bool mergeSubMeshes) {
    CombinedParts parts;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    for (const CombineInstance& piece : instances) {
        // Skipped before a sub-mesh is added, so without merging, a sub-mesh's number counts only
        // the instances that have a mesh.
        if (!piece.mesh) continue;
        if (subMeshes.empty() || !mergeSubMeshes) subMeshes.emplace_back();
        parts.Append(piece, subMeshes.back());
    }
    auto combined = std::make_shared<Mesh>("Combined");
    combined->SetVertices(std::move(parts.vertices));
    if (parts.withNormals) combined->SetNormals(std::move(parts.normals));
    if (parts.withUv) combined->SetUVs(std::move(parts.uv));
    // Must precede SetTriangles, which refuses a sub-mesh that does not exist yet.
    combined->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i) {
        combined->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i));
    }
    // Runs last because it works from the triangles. It replaces the normals of every piece,
    // including those that brought their own.
    if (!parts.withNormals) combined->RecalculateNormals();
    return combined;
}

}  // namespace engine
