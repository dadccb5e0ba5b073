/*
 * Collects flat-coloured and textured faces and hands them over as one mesh. Box and Wedge break
 * down into Quad and Triangle, which store their corners with Add and pass the returned indices to
 * Face. The normal, colour and texture coordinate at an index belong to the vertex at that index,
 * so the arrays must grow together. Faces share no vertices, because neighbouring faces need
 * different normals at the same corner.
 */
#include "world/MeshBatch.h"

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr engine::Vector2 kFlatUv{0.01f, 0.01f};

}  // namespace

std::uint32_t MeshBatch::Add(const engine::Vector3& p, const engine::Vector3& n,
                             const engine::Color& c, engine::Vector2 uv) {
    vertices_.push_back(p);
    normals_.push_back(n);
    colors_.push_back(c);
    uv_.push_back(uv);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out of the front.
void MeshBatch::Face(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                     const engine::Vector3& normal) {
    const engine::Vector3 n =
        engine::Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // A negative dot product means the corners wind the wrong way for the wanted normal; swapping
    // two of them reverses the winding and leaves the stored vertices alone.
    if (engine::Vector3::Dot(n, normal) < 0.0f) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

void MeshBatch::Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                     const engine::Vector3& d, const engine::Vector3& normal,
                     const engine::Color& color, const engine::Vector2 (&uv)[4]) {
    const std::uint32_t ia = Add(a, normal, color, uv[0]), ib = Add(b, normal, color, uv[1]);
    const std::uint32_t ic = Add(c, normal, color, uv[2]), id = Add(d, normal, color, uv[3]);
    Face(ia, ib, ic, normal);
    Face(ia, ic, id, normal);
}

void MeshBatch::Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                     const engine::Vector3& d, const engine::Vector3& normal,
                     const engine::Color& color) {
    Quad(a, b, c, d, normal, color, {kFlatUv, kFlatUv, kFlatUv, kFlatUv});
}

void MeshBatch::Triangle(const engine::Vector3& a, const engine::Vector3& b,
                         const engine::Vector3& c, const engine::Vector3& normal,
                         const engine::Color& color) {
    const std::uint32_t ia = Add(a, normal, color, kFlatUv), ib = Add(b, normal, color, kFlatUv);
    Face(ia, ib, Add(c, normal, color, kFlatUv), normal);
}

void MeshBatch::Box(const engine::Vector3& base, const engine::Vector3& size, float yaw,
                    const engine::Color& color, const engine::Color& top, engine::Vector2 tile) {
    const engine::Vector3 f = PlaneGeometry::Forward(yaw) * (0.5f * size.z);
    const engine::Vector3 r = PlaneGeometry::Right(yaw) * (0.5f * size.x);
    const engine::Vector3 up{0.0f, size.y, 0.0f};
    const engine::Vector3 corners[4] = {base - f - r, base - f + r, base + f + r, base + f - r};
    const float lengths[4] = {size.x, size.z, size.x, size.z};
    for (int s = 0; s < 4; ++s) {
        const engine::Vector3& a = corners[s];
        const engine::Vector3& b = corners[(s + 1) % 4];
        // The corners run so that the outside lies to the right of each edge. At yaw 0 the first
        // edge points to +x and RightOf gives (0, 0, -1), away from the centre.
        const engine::Vector3 normal = PlaneGeometry::RightOf((b - a).normalized());
        // A side 12 m long and 9 m high with a 3 m tile gets u = 4 and v = 3. Neither side of the
        // tile may be 0.
        const float u = lengths[s] / tile.x, v = size.y / tile.y;
        Quad(a, b, b + up, a + up, normal, color, {{0, 0}, {u, 0}, {u, v}, {0, v}});
    }
    // The same corner order serves top and bottom, as Face turns the winding for the top and keeps
    // it for the bottom.
    Quad(corners[0] + up, corners[1] + up, corners[2] + up, corners[3] + up, engine::Vector3::up(),
         top);
    Quad(corners[0], corners[1], corners[2], corners[3], engine::Vector3::down(), color);
}

void MeshBatch::Wedge(const engine::Vector3& base, float yaw, float length, float width,
                      float height, const engine::Color& color) {
    const engine::Vector3 f = PlaneGeometry::Forward(yaw) * length;
    const engine::Vector3 r = PlaneGeometry::Right(yaw) * (0.5f * width);
    const engine::Vector3 up{0.0f, height, 0.0f};
    const engine::Vector3 l0 = base - r, r0 = base + r, l1 = base - r + f, r1 = base + r + f;
    // With yaw 0, width 4, length 8 and height 6 the cross product is (0, -32, 24), normalized (0,
    // -0.8, 0.6). That points down into the wedge, so the next line flips it to (0, 0.8, -0.6).
    const engine::Vector3 slope = engine::Vector3::Cross(r0 - l0, l1 + up - l0).normalized();
    Quad(l0, r0, r1 + up, l1 + up, slope.y > 0 ? slope : slope * -1.0f, color);
    Quad(l1, r1, r1 + up, l1 + up, PlaneGeometry::Forward(yaw), color);
    Quad(l0, r0, r1, l1, engine::Vector3::down(), color);
    Triangle(l0, l1, l1 + up, r * -1.0f, color);
    Triangle(r0, r1, r1 + up, r, color);
}

// Leaves the batch as it is, so more faces can be added and a later call makes another mesh that
// includes them.
std::shared_ptr<engine::Mesh> MeshBatch::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uv_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace city
