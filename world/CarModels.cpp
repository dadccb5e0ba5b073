/*
 * Assembles cars from the catalogue's designs in two forms. Build makes a hierarchy with body,
 * interior, wheels and light bars as separate objects and returns pointers to them; CivilianMesh
 * and CivilianMaterials give one combined mesh and its material list, without interior or light
 * bars. Meshes, liveries and the glass, trim, lamp and civilian paint materials are made on first
 * use and kept in statics, so a change to one shows on each car that uses it. BodyMaterial instead
 * makes a new material per call.
 */
#include "world/CarModels.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/CombineInstance.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "world/CarBodyMesh.h"
#include "world/CarCatalog.h"
#include "world/CarLivery.h"
#include "world/MeshBatch.h"
#include "world/ReflectionCubes.h"
#include "world/TireModels.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

constexpr float kBarHeight = 0.13f;
constexpr float kBarDepth = 0.32f;

// Indexed by style, which counts from 0: style 0 is the paint for the body of catalogue car 1.
const engine::Color kCivilian[CarModels::kCount] = {
    {0.70f, 0.10f, 0.10f}, {0.15f, 0.25f, 0.55f}, {0.85f, 0.85f, 0.82f}, {0.20f, 0.20f, 0.22f},
    {0.55f, 0.57f, 0.60f}, {0.15f, 0.40f, 0.25f}, {0.80f, 0.55f, 0.15f}, {0.45f, 0.30f, 0.20f},
    {0.35f, 0.55f, 0.70f}, {0.92f, 0.92f, 0.92f}};

// An out-of-range n becomes 1, not the nearest number: 12 gives car 1. The result stays within the
// catalogue's numbers, which keeps n - 1 inside the caches as long as kCount here covers them.
int Clamped(int n) {
    return CarCatalog::Design(n).number;
}

engine::Transform* Lens(engine::Transform* bar, const char* name, float x,
                        const engine::Color& color) {
    engine::GameObject* go = engine::GameObject::Create(name, bar);
    go->transform()->SetLocalPosition({x, 0.5f * kBarHeight, 0.0f});
    go->transform()->SetLocalScale({0.16f, 0.8f * kBarHeight, 0.9f * kBarDepth});
    go->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box());
    go->AddComponent<engine::MeshRenderer>(WorldMaterials::Glow(color));
    return go->transform();
}

}  // namespace

std::shared_ptr<engine::Mesh> CarModels::BodyMesh(int n) {
    static std::array<std::shared_ptr<engine::Mesh>, kCount> meshes;
    n = Clamped(n);
    if (!meshes[n - 1]) meshes[n - 1] = CarBodyMesh::Build(CarCatalog::Design(n));
    return meshes[n - 1];
}

// All vertices are copied although only the paint triangles are kept, because their indices point
// into the full list. Glass, underside and lamps are left out of the surface.
std::shared_ptr<engine::CollisionMesh> CarModels::PaintableSurface(int n) {
    const auto mesh = BodyMesh(n);
    auto surface = std::make_shared<engine::CollisionMesh>();
    surface->vertices = mesh->vertices();
    surface->uv = mesh->uv();
    const auto& paint = mesh->GetTriangles(CarBodyMesh::kPaint);
    surface->triangles.assign(paint.begin(), paint.end());
    return surface;
}

std::shared_ptr<engine::Texture2D> CarModels::Livery(int n) {
    // Painting sets 512 * 512 = 262144 pixels, so each design is painted once and the texture
    // shared.
    static std::array<std::shared_ptr<engine::Texture2D>, kCount> liveries;
    n = Clamped(n);
    if (!liveries[n - 1]) liveries[n - 1] = CarLivery::Paint(CarCatalog::Design(n));
    return liveries[n - 1];
}

// A new material each time lets one car's settings change without touching the others. The livery
// texture is still shared, so a car that needs its own picture must be given its own texture
// rather than have this one drawn on.
std::shared_ptr<engine::Material> CarModels::BodyMaterial(int n) {
    auto m = std::make_shared<engine::Material>(
        engine::Shader::Find("Legacy Shaders/Reflective/Diffuse"));
    m->SetName("CarBody" + std::to_string(Clamped(n)));
    m->SetMainTexture(Livery(n));
    m->SetTexture("_Cube", ReflectionCubes::Make(0));
    m->SetFloat("_Reflectivity", 0.25f);
    return m;
}

// The quality presets choose its shader: tinted see-through glass reflecting the sky over the
// interior, or plain dark glass when the interior is hidden.
std::shared_ptr<engine::Material> CarModels::GlassMaterial() {
    // One material serves all these cars, so a shader set on it once reaches all of their glass.
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("Transparent/Diffuse"));
        m->SetName("GlassCar");
        m->SetColor({0.12f, 0.16f, 0.22f, 0.7f});
        m->SetTexture("_Cube", ReflectionCubes::Make(0));
        m->SetFloat("_Reflectivity", 0.3f);
        return m;
    }();
    return material;
}

// The same tint as GlassMaterial but opaque, since the civilian mesh has no interior to show
// behind it.
std::shared_ptr<engine::Material> CarModels::CivilianGlassMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("Mobile/Diffuse"));
        m->SetName("CivilianGlass");
        m->SetColor({0.12f, 0.16f, 0.22f, 1.0f});
        return m;
    }();
    return material;
}

// Seats, dashboard and steering wheel in one mesh, seen through the glass at high quality.
std::shared_ptr<engine::Mesh> CarModels::InteriorMesh(int n) {
    static std::array<std::shared_ptr<engine::Mesh>, kCount> meshes;
    n = Clamped(n);
    if (meshes[n - 1]) return meshes[n - 1];
    const CarDesign& d = CarCatalog::Design(n);
    float from = 0.0f, to = 0.0f, half = 0.0f;
    CarBodyMesh::RoofSpan(d, from, to, half);
    // Roof positions count from the tail but the model's origin is the middle of the car, hence
    // the half length taken off. On car 1 the roof runs from 1.728 to 2.88 m, so mid is -0.096 and
    // the dashboard lies at 0.83, 0.35 m ahead of the roof's front edge.
    const float mid = 0.5f * (from + to) - 0.5f * d.length;
    const float front = to - 0.5f * d.length + 0.35f;
    const float floor = d.clearance + 0.12f;
    const float seat = 0.36f * d.width;
    const engine::Color fabric{0.16f, 0.17f, 0.2f}, dash{0.05f, 0.05f, 0.06f};
    MeshBatch b;
    b.Box({0.0f, floor + 0.35f, front}, {0.9f * d.width, 0.22f, 0.4f}, 0.0f, dash, dash);
    for (float x : {-0.23f * d.width, 0.23f * d.width}) {
        b.Box({x, floor, mid + 0.25f}, {seat, 0.35f, 0.5f}, 0.0f, fabric, fabric);
        b.Box({x, floor + 0.35f, mid - 0.02f}, {seat, 0.55f, 0.12f}, 0.0f, fabric, fabric);
    }
    // The steering wheel shares its x with the left seat and its z with the roof's front edge,
    // which keeps it just behind the dashboard.
    b.Box({-0.23f * d.width, floor + 0.45f, front - 0.35f}, {0.34f, 0.34f, 0.05f}, 0.0f, dash,
          dash);
    b.Box({0.0f, floor, mid - 0.75f}, {0.86f * d.width, 0.35f, 0.5f}, 0.0f, fabric, fabric);
    b.Box({0.0f, floor + 0.35f, mid - 1.0f}, {0.86f * d.width, 0.5f, 0.12f}, 0.0f, fabric, fabric);
    meshes[n - 1] = b.Build("Interior" + std::to_string(n));
    return meshes[n - 1];
}

std::shared_ptr<engine::Material> CarModels::TrimMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>();
        m->SetName("CarTrim");
        m->SetColor({0.06f, 0.06f, 0.07f});
        return m;
    }();
    return material;
}

// Unlit with vertex colours, so one material shows both the headlamp and the tail lamp colour that
// CarBodyMesh stores in the vertices.
std::shared_ptr<engine::Material> CarModels::LampMaterial() {
    static const auto material = [] {
        engine::ShaderFeatures f;
        f.lit = false;
        f.vertexColors = true;
        auto m =
            std::make_shared<engine::Material>(engine::Shader::Register("City/UnlitVertex", f));
        m->SetName("CarLamps");
        return m;
    }();
    return material;
}

std::array<engine::Transform*, 4> CarModels::AddWheels(const CarDesign& design,
                                                       engine::Transform* root, int tire) {
    std::array<engine::Transform*, 4> wheels{};
    const float track = design.track();
    const float front = design.frontAxle(), rear = design.rearAxle();
    // The order front left, front right, rear left, rear right must match kWheelNames and is also
    // the order of the returned array. Centres lie one radius up so the tyres meet the ground at y
    // 0. For car 1, x is 0.785 to either side and z is 1.45 and -1.35.
    const engine::Vector3 places[4] = {{-track, design.wheelRadius, front},
                                       {track, design.wheelRadius, front},
                                       {-track, design.wheelRadius, rear},
                                       {track, design.wheelRadius, rear}};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* wheel = engine::GameObject::Create(kWheelNames[i], root);
        wheel->transform()->SetLocalPosition(places[i]);
        // The tyre models are one metre in radius; the wheel carries the size. A right wheel
        // mirrors its tyre so the rim faces out, as fitting a new tyre does too.
        wheel->transform()->SetLocalScale(engine::Vector3::one() * design.wheelRadius);
        engine::GameObject* t = TireModels::Build(tire, wheel->transform());
        if (places[i].x > 0.0f) t->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
        wheels[i] = wheel->transform();
    }
    return wheels;
}

CarLightBar CarModels::AddLightBar(const CarDesign& design, engine::Transform* root, int index,
                                   float z) {
    float from = 0.0f, to = 0.0f, half = 0.0f;
    CarBodyMesh::RoofSpan(design, from, to, half);
    const float width = 2.0f * half * design.lightBarWidth;
    CarLightBar bar;
    bar.root = engine::GameObject::Create("LightBar" + std::to_string(index), root);
    bar.root->transform()->SetLocalPosition({0.0f, design.height, z});
    engine::GameObject* base = engine::GameObject::Create("Base", bar.root->transform());
    base->transform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
    base->transform()->SetLocalScale({width, 0.04f, kBarDepth * 0.8f});
    base->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box());
    base->AddComponent<engine::MeshRenderer>(TrimMaterial());
    // Six lenses sit at 0.5, 1.5 and 2.5 steps either side of the middle. Car 1's bar is 2 * 0.765
    // * 0.85 = 1.30 m wide, a step of 0.217 m, which leaves about 6 cm between lenses 0.16 m wide.
    // A side of 1 puts red on +x and blue on the car's left.
    const float step = width / 6.0f, side = design.blueLeft ? 1.0f : -1.0f;
    const engine::Color red{1.0f, 0.08f, 0.05f}, blue{0.1f, 0.25f, 1.0f}, white{1.0f, 1.0f, 1.0f};
    engine::Transform* t = bar.root->transform();
    bar.red2 = Lens(t, "Red2", side * 2.5f * step, red);
    bar.red = Lens(t, "Red", side * 1.5f * step, red);
    bar.white = Lens(t, "White", side * 0.5f * step, white);
    bar.white2 = Lens(t, "White2", -side * 0.5f * step, white);
    bar.blue = Lens(t, "Blue", -side * 1.5f * step, blue);
    bar.blue2 = Lens(t, "Blue2", -side * 2.5f * step, blue);
    return bar;
}

CarParts CarModels::Build(int n, engine::Transform* parent, int tire) {
    n = Clamped(n);
    const CarDesign& design = CarCatalog::Design(n);
    CarParts parts;
    // Points into the catalogue's static table, so it stays valid and nobody has to free it.
    parts.design = &design;
    parts.root = engine::GameObject::Create("Car" + std::to_string(n), parent);
    parts.body = engine::GameObject::Create("Body", parts.root->transform());
    parts.body->AddComponent<engine::MeshFilter>(BodyMesh(n));
    parts.bodyRenderer = parts.body->AddComponent<engine::MeshRenderer>();
    // The order follows CarBodyMesh::SubMesh: paint, glass, trim, lamps. bodyMaterialIndex below
    // picks the paint from this list, so reorder both together.
    parts.bodyRenderer->SetSharedMaterials(
        {BodyMaterial(n), GlassMaterial(), TrimMaterial(), LampMaterial()});
    parts.bodyMaterialIndex = CarBodyMesh::kPaint;
    engine::GameObject* interior = engine::GameObject::Create("Interior", parts.root->transform());
    interior->AddComponent<engine::MeshFilter>(InteriorMesh(n));
    interior->AddComponent<engine::MeshRenderer>(WorldMaterials::Plain());
    parts.wheels = AddWheels(design, parts.root->transform(), tire);
    parts.wheelRadius = design.wheelRadius;
    float from = 0.0f, to = 0.0f, half = 0.0f;
    CarBodyMesh::RoofSpan(design, from, to, half);
    const float roofMid = 0.5f * (from + to) - 0.5f * design.length;
    if (design.lightBars == 1) {
        parts.lightBars.push_back(AddLightBar(design, parts.root->transform(), 1, roofMid));
    } else {
        // Car 10's roof runs from 0.216 to 3.456 m, so spread is 0.972 and the bars sit at z 0.108
        // and -1.836, with bar 1 in front.
        const float spread = 0.3f * (to - from);
        parts.lightBars.push_back(
            AddLightBar(design, parts.root->transform(), 1, roofMid + spread));
        parts.lightBars.push_back(
            AddLightBar(design, parts.root->transform(), 2, roofMid - spread));
    }
    // The box reaches from the clearance to the roof, leaving out the lower part of the wheels. On
    // car 1 its centre is 0.8785 m up and its size 1.85 by 1.143 by 4.8 m.
    parts.bodyCenter = {0.0f, 0.5f * (design.clearance + design.height), 0.0f};
    parts.bodySize = {design.width, design.height - design.clearance, design.length};
    return parts;
}

std::shared_ptr<engine::Mesh> CarModels::CivilianMesh(int style) {
    static std::array<std::shared_ptr<engine::Mesh>, kCount> meshes;
    // The % operator keeps the sign of a negative number, so adding kCount and wrapping again
    // brings it into range: with ten styles, -1 becomes 9 and 13 becomes 3.
    style = ((style % kCount) + kCount) % kCount;
    if (meshes[style]) return meshes[style];
    const CarDesign& design = CarCatalog::Design(style + 1);
    const auto body = BodyMesh(style + 1);
    std::vector<engine::CombineInstance> parts;
    // The body's sub-meshes go in first, in SubMesh order, and the tyres after them.
    // CivilianMaterials lists its materials in the same order, so keep the two in step.
    for (int s = 0; s < CarBodyMesh::kSubMeshCount; ++s)
        parts.push_back({body, s, engine::Matrix4x4::identity()});
    const float track = design.track();
    const float front = design.frontAxle(), rear = design.rearAxle();
    const float r = design.wheelRadius;
    for (float z : {front, rear}) {
        for (float x : {-track, track}) {
            // The negative x scale mirrors the tyres on the right, as AddWheels does, and r brings
            // the one-metre tyre to size.
            const engine::Vector3 scale{x > 0.0f ? -r : r, r, r};
            parts.push_back(
                {TireModels::Mesh(1), 0,
                 engine::Matrix4x4::TRS({x, r, z}, engine::Quaternion::identity(), scale)});
        }
    }
    meshes[style] = engine::MeshBuilder::Combine(parts, false);
    meshes[style]->SetName("Civilian" + std::to_string(style));
    return meshes[style];
}

// Wraps style exactly as CivilianMesh does, so the same number gives a matching mesh and paint.
// Cars of one style share the paint material, and recolouring it recolours them all.
std::vector<std::shared_ptr<engine::Material>> CarModels::CivilianMaterials(int style) {
    static std::array<std::shared_ptr<engine::Material>, kCount> paints;
    style = ((style % kCount) + kCount) % kCount;
    if (!paints[style]) {
        paints[style] = std::make_shared<engine::Material>();
        paints[style]->SetName("CivilianPaint" + std::to_string(style));
        paints[style]->SetColor(kCivilian[style]);
    }
    return {paints[style], CivilianGlassMaterial(), TrimMaterial(), LampMaterial(),
            TireModels::Material()};
}

}  // namespace city
