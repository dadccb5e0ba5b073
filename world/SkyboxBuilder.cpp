/*
 * Makes the sky cube: Mesh lays out a box coloured by height, SkyMaterial draws those vertex
 * colours unlit, and Build joins the two on one object.
 */
#include "world/SkyboxBuilder.h"

#include <array>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "world/CitySky.h"

namespace city {

namespace {

constexpr int backgroundQueue = 1000;  // before every opaque mesh

std::shared_ptr<engine::Material> SkyMaterial() {
    // Made on the first call and shared from then on, so building another sky registers no second
    // shader.
    static const auto material = [] {
        engine::ShaderFeatures f;
        f.lit = false;
        f.vertexColors = true;
        // Both sides are drawn, so the winding of the triangles doesn't matter to a camera inside
        // the box.
        f.cullBack = false;
        f.fog = false;
        f.background = true;
        f.renderQueue = backgroundQueue;
        auto m = std::make_shared<engine::Material>(engine::Shader::Register("City/Sky", f));
        m->SetName("SkyboxCube");
        return m;
    }();
    return material;
}

}  // namespace

// Four rings of corners: the floor, the horizon, the zenith ring, and the top, each a colour.
std::shared_ptr<engine::Mesh> SkyboxBuilder::Mesh() {
    // Three rings of four corners, lowest first, so ring r owns vertices 4r to 4r + 3. Blending
    // between rings gives the gradient: ground to horizon below the middle, horizon to zenith
    // above.
    const std::array<float, 3> heights = {-0.5f, 0.0f, 0.5f};
    const std::array<engine::Color, 3> colours = {CitySky::ground, CitySky::horizon,
                                                  CitySky::zenith};
    const std::array<engine::Vector2, 4> corners = {
        engine::Vector2(-0.5f, -0.5f), engine::Vector2(0.5f, -0.5f), engine::Vector2(0.5f, 0.5f),
        engine::Vector2(-0.5f, 0.5f)};
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colors;
    for (std::size_t ring = 0; ring < heights.size(); ++ring) {
        for (const engine::Vector2& c : corners) {
            vertices.emplace_back(c.x, heights[ring], c.y);
            colors.push_back(colours[ring]);
        }
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t ring = 0; ring + 1 < heights.size(); ++ring) {
        for (std::uint32_t side = 0; side < 4; ++side) {
            // The remainder closes the ring: side 3 of the lower band joins corner 3 to corner 0
            // and gives the triangles 3, 0, 4 and 3, 4, 7.
            const std::uint32_t a = ring * 4 + side, b = ring * 4 + (side + 1) % 4;
            triangles.insert(triangles.end(), {a, b, b + 4, a, b + 4, a + 4});
        }
    }
    // The floor uses the first ring and the lid the last, so each is one flat colour.
    triangles.insert(triangles.end(), {0, 1, 2, 0, 2, 3, 8, 9, 10, 8, 10, 11});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("SkyboxCube");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

engine::GameObject* SkyboxBuilder::Build(engine::Transform* parent) {
    engine::GameObject* sky = engine::GameObject::Create("SkyboxCube", parent);
    sky->AddComponent<engine::MeshFilter>(Mesh());
    sky->AddComponent<engine::MeshRenderer>(SkyMaterial());
    return sky;
}

}  // namespace city
