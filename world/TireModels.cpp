/*
 * Generates the tyre meshes in code: a style row picks proportions and colours, and flat rings, a
 * tread strip and spoke quads are collected in one MeshBatch. Build takes the mesh from a cache
 * kept per tyre number and adds one material common to every tyre, since the differences in colour
 * live in the vertices. The tyre's radius is 1, so shares of it serve directly as radii. A smaller
 * x lies nearer the outer face, so the small offsets in x decide what covers what.
 */
#include "world/TireModels.h"

#include <array>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/MeshBatch.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

constexpr int kSegments = 20;

struct TireStyle {
    int spokes;  // 0 for a closed steel disc
    float width;
    float rim;  // rim radius, share of the tyre's
    engine::Color rimColor;
    // The stripe reaches out to rim + 0.2, so a style that sets this needs a rim below 0.8 to keep
    // it on the sidewall.
    bool whitewall;
};

// The row index is the tyre number, so reordering rows changes which tyre a number gives. Add a
// row whenever kCount grows, as a row left out would have zero width.
const TireStyle kStyles[TireModels::kCount] = {
    {5, 0.62f, 0.64f, {0.78f, 0.79f, 0.80f}, false},   // alloy
    {0, 0.60f, 0.60f, {0.12f, 0.12f, 0.13f}, false},   // black steel
    {8, 0.66f, 0.68f, {0.92f, 0.93f, 0.95f}, false},   // chrome
    {6, 0.72f, 0.70f, {0.22f, 0.22f, 0.24f}, false},   // sport, dark
    {5, 0.60f, 0.58f, {0.80f, 0.80f, 0.82f}, true},    // white wall
    {10, 0.68f, 0.70f, {0.85f, 0.68f, 0.25f}, false},  // gold
};

const engine::Color kRubber{0.07f, 0.07f, 0.075f};
const engine::Color kWhitewall{0.92f, 0.92f, 0.90f};

engine::Vector3 OnCircle(float x, float r, float angle) {
    return {x, r * std::sin(angle), r * std::cos(angle)};
}

// With r0 at 0 the inner corners of each quad meet on the axle and the ring becomes a full disc.
void Ring(MeshBatch& b, float x, float r0, float r1, const engine::Vector3& normal,
          const engine::Color& c) {
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2.0f * engine::Mathf::PI * s / kSegments,
                    a1 = 2.0f * engine::Mathf::PI * (s + 1) / kSegments;
        b.Quad(OnCircle(x, r0, a0), OnCircle(x, r1, a0), OnCircle(x, r1, a1), OnCircle(x, r0, a1),
               normal, c);
    }
}

void Tread(MeshBatch& b, float half) {
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2.0f * engine::Mathf::PI * s / kSegments,
                    a1 = 2.0f * engine::Mathf::PI * (s + 1) / kSegments;
        // One normal per segment, taken at its middle angle (9 degrees for the first of 20), so
        // the tread is lit as flat facets.
        const engine::Vector3 n = OnCircle(0.0f, 1.0f, 0.5f * (a0 + a1));
        b.Quad(OnCircle(-half, 1.0f, a0), OnCircle(half, 1.0f, a0), OnCircle(half, 1.0f, a1),
               OnCircle(-half, 1.0f, a1), n, kRubber);
    }
}

// Each spoke is half a pitch wide at the hub and narrows to 0.6 of that angle at the rim. With 5
// spokes d is 18 degrees, so a spoke spans 36 of its 72 degrees inside and 21.6 outside.
void Spokes(MeshBatch& b, float x, const TireStyle& style) {
    const engine::Vector3 out{-1.0f, 0.0f, 0.0f};
    const float spread = 0.5f / style.spokes;
    for (int s = 0; s < style.spokes; ++s) {
        const float a = 2.0f * engine::Mathf::PI * s / style.spokes;
        const float d = spread * 2.0f * engine::Mathf::PI / 2.0f;
        b.Quad(OnCircle(x, 0.14f, a - d), OnCircle(x, style.rim, a - 0.6f * d),
               OnCircle(x, style.rim, a + 0.6f * d), OnCircle(x, 0.14f, a + d), out,
               style.rimColor);
    }
}

std::shared_ptr<engine::Mesh> MakeMesh(int n) {
    const TireStyle& style = kStyles[n];
    const float half = 0.5f * style.width;
    MeshBatch b;
    Tread(b, half);
    const engine::Vector3 outside{-1.0f, 0.0f, 0.0f}, inside{1.0f, 0.0f, 0.0f};
    Ring(b, -half, style.rim, 1.0f, outside, kRubber);
    // Lifted 0.005 off the sidewall, because two faces in the same plane would flicker.
    if (style.whitewall)
        Ring(b, -half - 0.005f, style.rim + 0.06f, style.rim + 0.2f, outside, kWhitewall);
    Ring(b, half, 0.0f, 1.0f, inside, kRubber);
    // The rim sits a little inside the tyre's face; spokes stand out of a dark well.
    const float face = -half + 0.06f;
    Ring(b, face, style.rim - 0.05f, style.rim, outside, style.rimColor);
    // Without spokes this disc takes the rim's colour and is itself the closed wheel face.
    Ring(b, face + 0.02f, 0.0f, style.rim - 0.05f, outside,
         style.spokes ? engine::Color{0.1f, 0.1f, 0.1f} : style.rimColor);
    // The hub must lie outermost to hide the spokes' inner ends. For tyre 0 the well is at x =
    // -0.23, the spokes at -0.255 and the hub at -0.26.
    Ring(b, face - 0.01f, 0.0f, 0.14f, outside, style.rimColor);
    if (style.spokes > 0) Spokes(b, face - 0.005f, style);
    return b.Build("Tire" + std::to_string(n));
}

}  // namespace

std::shared_ptr<engine::Mesh> TireModels::Mesh(int n) {
    static std::array<std::shared_ptr<engine::Mesh>, kCount> meshes;
    // The number is corrected before it indexes either the cache or the style table.
    if (n < 0 || n >= kCount) {
        engine::Debug::LogWarning("TireModels: no tyre " + std::to_string(n) + ", using tyre 0");
        n = 0;
    }
    if (!meshes[n]) meshes[n] = MakeMesh(n);
    return meshes[n];
}

std::shared_ptr<engine::Material> TireModels::Material() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(WorldMaterials::VertexLitShader());
        m->SetName("Tire");
        return m;
    }();
    return material;
}

engine::GameObject* TireModels::Build(int n, engine::Transform* parent) {
    const auto mesh = Mesh(n);
    // Named after the mesh, so a number out of range shows the tyre really used.
    engine::GameObject* go = engine::GameObject::Create(mesh->name(), parent);
    go->AddComponent<engine::MeshFilter>(mesh);
    go->AddComponent<engine::MeshRenderer>(Material());
    return go;
}

}  // namespace city
