/*
 * Builds small scenes, draws them through the real graphics module and compares chosen pixels with
 * colours worked out by hand. A table pairs a scene builder with its probes, and the parameterised
 * test runs each entry under two rendering paths: it sets up a camera, calls the builder, runs
 * frames and reads the picture back. Builders change global render settings freely because the
 * fixture resets them before each test. The probe arithmetic rests on the fixture's 640 by 360
 * window and a 60 degree vertical field of view. A separate test covers meshes that give up their
 * arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine {
namespace {

std::shared_ptr<Material> Unlit(const Color& color, const char* shader = "Unlit/Color") {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetColor(color);
    return m;
}

// The object is returned so that a case can go on to turn it. Scale applies to the mesh's own
// size, so a quad made 4 wide needs no scale.
GameObject* Shape(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vector3& at,
                  const Vector3& scale = Vector3::one()) {
    GameObject* go = GameObject::Create("shape");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

// With every pixel alike, the result does not depend on where or how the texture is sampled.
std::shared_ptr<Texture2D> Flat(const Color& color) {
    auto t = std::make_shared<Texture2D>(8, 8);
    t->Fill(color);
    t->Apply();
    return t;
}

// One feature per case: a scene in front of a camera at the origin looking along +z over a
// black background, and the colours expected at points of the view (0..1, lower left).
struct Probe {
    Vector2 viewport;
    Color expected;
    // Allowed difference for red, green and blue separately; alpha is not compared.
    float tolerance;
};
struct Case {
    const char* name;
    // Receives the camera after its defaults are set, so a case can move it or change how it
    // clears.
    std::function<void(Camera&)> build;
    std::vector<Probe> probes;
};

// A 100 m terrain in four stripes along z, red, blue, red, blue, seen straight down from
// `height` under a sun straight above; the probes sit on the stripes' middles.
void StripedTerrain(Camera& camera, float height) {
    camera.transform()->SetPositionAndRotation({50, height, 50}, Quaternion::Euler(90, 0, 0));
    // The ground lies `height` below the camera, so the far plane has to move out with it or the
    // terrain would be clipped away.
    camera.SetFarClipPlane(height + 50.0f);
    auto sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    sun->AddComponent<Light>();
    // With no ambient light and the sun square onto flat ground, a stripe shows its layer's plain
    // colour.
    RenderSettings::ambientLight = Color::black();
    auto data = std::make_shared<TerrainData>();
    data->SetSize({100, 10, 100});
    data->SetAlphamapResolution(8);
    data->SetTerrainLayers({TerrainLayer{Flat(Color::red())}, TerrainLayer{Flat(Color::blue())}});
    AlphamapArray weights(8, 8, 2);
    for (int z = 0; z < 8; ++z) {
        // Eight cells over 100 m are 12.5 m each, and x / 2 pairs them into 25 m stripes: x of 0
        // and 1 pick layer 0, 2 and 3 pick layer 1, then the same again. A cell gives its full
        // weight to one layer.
        for (int x = 0; x < 8; ++x) weights.at(z, x, (x / 2) % 2) = 1.0f;
    }
    data->SetAlphamaps(0, 0, weights);
    auto* terrain = GameObject::Create("terrain")->AddComponent<Terrain>(data);
    terrain->SetDetailObjectDensity(0);
}

std::vector<Probe> StripeProbes(float height) {
    // Half the width of ground in view: 0.5236 is 30 degrees in radians, half the vertical field,
    // and 640 / 360 widens it to the picture's shape. From 100 m up this is about 102.6 m.
    const float halfWidth = height * std::tan(0.5236f) * 640.0f / 360.0f;
    std::vector<Probe> probes;
    for (int stripe = 0; stripe < 4; ++stripe) {
        // Stripe middles lie at 12.5, 37.5, 62.5 and 87.5 m. The camera stands over x = 50, so
        // from 100 m up the first falls at 0.5 - 37.5 / 205.3, about 0.32 of the view's width.
        const float x = 12.5f + 25.0f * stripe;
        probes.push_back({{0.5f + (x - 50.0f) / (2.0f * halfWidth), 0.5f},
                          stripe % 2 ? Color::blue() : Color::red(), 0.02f});
    }
    return probes;
}

// A white quad 10 m ahead on the right and a white wall 200 m ahead, in grey fog.
void FogScene(FogMode mode, float density) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = mode;
    // At 0.02 the near quad's exponent is 0.02 * 10.2 = 0.204, or about 0.042 when squared. For
    // the wall it is 0.02 * 235 = 4.7, which leaves under one percent of its white, so the cases
    // expect plain fog colour there.
    RenderSettings::fogDensity = density;
    RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f);
    // About 205 m to either side is in view at this distance, so a wall reaching 300 m each way
    // fills the whole background.
    Shape(MeshBuilder::Quad(600, 600), Unlit(Color::white()), {0, 0, 200});
    Shape(MeshBuilder::Quad(2, 2), Unlit(Color::white()), {2, 0, 10});
}

// Grey where the fog factor is 0, white where it is 1.
Color Fogged(float factor) {
    // A factor of exp(-0.204), about 0.815, gives 0.5 + 0.408 = 0.908.
    const float v = 0.5f + 0.5f * factor;
    return {v, v, v};
}

const Case kCases[] = {
    {"transparent quad over an opaque one",
     [](Camera&) {
         // The red quad spans x from -2 to 2 and the blue one from -0.5 to 3.5. The centre sees
         // half of each colour, while the probe at 0.38 passes left of the blue quad and sees red
         // alone.
         Shape(MeshBuilder::Quad(4, 4), Unlit(Color::red()), {0, 0, 6});
         Shape(MeshBuilder::Quad(4, 4), Unlit(Color(0, 0, 1, 0.5f), "Unlit/Transparent"),
               {1.5f, 0, 5});
     },
     {{{0.5f, 0.5f}, Color(0.5f, 0, 0.5f), 0.03f}, {{0.38f, 0.5f}, Color::red(), 0.02f}}},
    {"a backdrop shows only where nothing else was drawn, even in front of it",
     [](Camera&) {
         ShaderFeatures backdrop;
         backdrop.lit = false;
         backdrop.background = true;
         backdrop.renderQueue = 1000;
         auto sky = std::make_shared<Material>(Shader::Register("Test/Backdrop", backdrop));
         sky->SetColor(Color::blue());
         Shape(MeshBuilder::Quad(4, 4), Unlit(Color::red()), {-2.0f, 0, 8});
         // By depth alone this quad, 3 m away, would cover the red one at 8 m. It must give way
         // because its shader is marked as a background.
         Shape(MeshBuilder::Quad(40, 40), sky, {0, 0, 3});
     },
     {{{0.3f, 0.5f}, Color::red(), 0.02f}, {{0.8f, 0.5f}, Color::blue(), 0.02f}}},
    {"lit faces show the ambient plus the sun by its angle",
     [](Camera&) {
         auto* sun = GameObject::Create("sun")->AddComponent<Light>();
         sun->transform()->SetRotation(Quaternion::Euler(0, 45, 0));  // square onto the left face
         // The left face gets 0.1 ambient plus 0.5 sun, which makes 0.6. The right face is edge-on
         // to the light and keeps only the 0.1.
         sun->SetIntensity(0.5f);
         RenderSettings::ambientLight = Color(0.1f, 0.1f, 0.1f);
         auto white = std::make_shared<Material>();
         white->SetColor(Color::white());
         Shape(MeshBuilder::Box(), white, {0, 0, 6}, {2, 2, 2})
             ->transform()
             ->SetRotation(Quaternion::Euler(0, 45, 0));
     },
     {{{0.45f, 0.5f}, Color(0.6f, 0.6f, 0.6f), 0.02f},
      {{0.55f, 0.5f}, Color(0.1f, 0.1f, 0.1f), 0.02f}}},
    {"emission glows without light",
     [](Camera&) {
         auto lamp = std::make_shared<Material>();
         // A black base reflects no light, so whatever shows comes from the emission colour.
         lamp->SetColor(Color::black());
         lamp->SetColor("_EmissionColor", Color(1, 0.8f, 0));
         Shape(MeshBuilder::Box(), lamp, {0, 0, 5});
     },
     {{{0.5f, 0.5f}, Color(1, 0.8f, 0), 0.02f}}},
    {"reflection samples the cube map",
     [](Camera&) {
         auto chrome =
             std::make_shared<Material>(Shader::Find("Legacy Shaders/Reflective/Diffuse"));
         chrome->SetColor(Color::black());
         // The same green in all three places makes each reflected direction look alike, so the
         // sphere's curvature cannot change the result.
         chrome->SetTexture("_Cube",
                            Cubemap::Gradient(8, Color::green(), Color::green(), Color::green()));
         chrome->SetFloat("_Reflectivity", 1.0f);
         Shape(MeshBuilder::Sphere(1.5f), chrome, {0, 0, 5});
     },
     {{{0.5f, 0.5f}, Color::green(), 0.02f}}},
    {"linear fog hides the far wall, not the near one",
     [](Camera&) {
         RenderSettings::fog = true;
         RenderSettings::fogMode = FogMode::Linear;
         // The near quad at 10 m lies before the start and stays white; the wall at 200 m lies
         // past the end and turns fully grey.
         RenderSettings::fogStartDistance = 20;
         RenderSettings::fogEndDistance = 100;
         RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f);
         Shape(MeshBuilder::Quad(600, 600), Unlit(Color::white()), {0, 0, 200});
         Shape(MeshBuilder::Quad(2, 2), Unlit(Color::white()), {2, 0, 10});
     },
     {{{0.2f, 0.5f}, Color(0.5f, 0.5f, 0.5f), 0.02f}, {{0.6f, 0.5f}, Color::white(), 0.02f}}},
    // The probes are about 10.2 m and 235 m away.
    {"exponential fog thickens with distance",
     [](Camera&) { FogScene(FogMode::Exponential, 0.02f); },
     {{{0.2f, 0.5f}, Fogged(0.0f), 0.02f}, {{0.6f, 0.5f}, Fogged(std::exp(-0.204f)), 0.02f}}},
    {"squared exponential fog spares the near quad",
     [](Camera&) { FogScene(FogMode::ExponentialSquared, 0.02f); },
     {{{0.2f, 0.5f}, Fogged(0.0f), 0.02f}, {{0.6f, 0.5f}, Fogged(std::exp(-0.0417f)), 0.02f}}},
    {"an alpha cut-out shows what lies behind its clear half",
     [](Camera&) {
         auto picture = std::make_shared<Texture2D>(8, 8);
         for (int y = 0; y < 8; ++y) {
             // The left half's alpha of 0.2 is under the 0.5 cutoff and is dropped, letting the
             // blue quad behind show through. The right half passes.
             for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, Color(1, 0, 0, x < 4 ? 0.2f : 1.0f));
         }
         picture->Apply();
         auto cutout = Unlit(Color::white(), "Unlit/Texture");
         cutout->SetMainTexture(picture);
         cutout->SetFloat("_Cutoff", 0.5f);
         Shape(MeshBuilder::Quad(4, 4), cutout, {0, 0, 5});
         Shape(MeshBuilder::Quad(8, 8), Unlit(Color::blue()), {0, 0, 7});
     },
     {{{0.45f, 0.5f}, Color::blue(), 0.02f}, {{0.55f, 0.5f}, Color::red(), 0.02f}}},
    {"vertex colours tint only a material that asks for them",
     [](Camera&) {
         ShaderFeatures tinted;
         tinted.lit = false;
         tinted.vertexColors = true;
         for (const auto& [shader, x] :
              {std::pair(Shader::Register("Test/VertexColors", tinted), -1.5f),
               std::pair(Shader::Find("Unlit/Color"), 1.5f)}) {
             // Both quads carry the same green vertex colours, so only the shader's request for
             // them can make the difference. The list needs one colour per vertex, hence its size.
             auto mesh = MeshBuilder::Quad(2, 2);
             mesh->SetColors(std::vector<Color>(mesh->vertices().size(), Color::green()));
             auto material = std::make_shared<Material>(shader);
             material->SetColor(Color::white());
             Shape(mesh, material, {x, 0, 6});
         }
     },
     {{{0.35f, 0.5f}, Color::green(), 0.02f}, {{0.65f, 0.5f}, Color::white(), 0.02f}}},
    {"particles show in front of the camera",
     [](Camera&) {
         auto* spray = GameObject::Create("spray")->AddComponent<ParticleSystem>();
         spray->transform()->SetPosition({0, 0, 5});
         // Without speed the particles stay within 0.2 m of the centre, and at size 2 they overlap
         // there, so their additive colours build up to white.
         spray->SetStartSpeed(0);
         spray->SetShapeRadius(0.2f);
         spray->SetStartSize(2);
         spray->SetMaterial(Unlit(Color::white(), "Particles/Additive"));
         spray->Emit(20);
     },
     {{{0.5f, 0.5f}, Color::white(), 0.05f}, {{0.05f, 0.05f}, Color::black(), 0.01f}}},
    {"a bright flare glows",
     [](Camera&) {
         auto* flare = GameObject::Create("flare")->AddComponent<LensFlare>();
         flare->transform()->SetPosition({0, 0, 10});
         flare->SetBrightness(6);
         flare->SetColor(Color::red());
         flare->SetFadeSpeed(0);
     },
     {{{0.5f, 0.5f}, Color(1, 0.8f, 0.8f), 0.2f}, {{0.53f, 0.5f}, Color(0.7f, 0, 0), 0.3f}}},
    {"a wall hides the flare behind it but not one on its face",
     [](Camera&) {
         Shape(MeshBuilder::Box(), Unlit(Color::black()), {0, 0, 5}, {2, 2, 0.2f});
         // The first flare is behind the wall. The second sits at z = 4.9, exactly on the front of
         // a box centred at 5 and 0.2 deep, so the surface it rests on must not count as hiding
         // it. That one appears at about 0.8 of the view's width.
         for (const Vector3& at : {Vector3(0, 0, 10), Vector3(3, 0, 4.9f)}) {
             auto* flare = GameObject::Create("flare")->AddComponent<LensFlare>();
             flare->transform()->SetPosition(at);
             flare->SetBrightness(6);
             flare->SetFadeSpeed(0);
         }
         Shape(MeshBuilder::Box(), Unlit(Color::black()), {3, 0, 5}, {1, 1, 0.2f});
     },
     {{{0.5f, 0.5f}, Color::black(), 0.01f},
      {{0.5f + 0.5f * 3.0f / 4.9f / (std::tan(0.5236f) * 640.0f / 360.0f), 0.5f},
       Color::white(),
       0.1f}}},
    {"the sky fills only what the opaque geometry leaves",
     [](Camera& camera) {
         camera.SetClearFlags(CameraClearFlags::Skybox);
         // One colour for all three parts of the sky means the probe's height in it does not
         // matter.
         RenderSettings::skyZenithColor = RenderSettings::skyHorizonColor =
             RenderSettings::skyGroundColor = Color::green();
         // A culled-face material drawn just before the sky must not hide it.
         Shape(MeshBuilder::Box(), Unlit(Color::red()), {0, 0, 5}, {2, 2, 2});
     },
     {{{0.5f, 0.5f}, Color::red(), 0.02f}, {{0.05f, 0.9f}, Color::green(), 0.02f}}},
    {"terrain blends its splat layers by weight",
     [](Camera& camera) { StripedTerrain(camera, 100.0f); }, StripeProbes(100.0f)},
    {"terrain far away shows its baked colours",
     [](Camera& camera) { StripedTerrain(camera, 400.0f); }, StripeProbes(400.0f)},
};

// GoogleTest finds this through the argument's namespace and prints the case's name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Every case drawn by the forward path and lit per vertex (the lowest preset's programs): the
// scenes are made of flat faces and uniform colours, so both must give the same pictures.
class FeatureTest : public test::GlFixture,
                    public ::testing::WithParamInterface<std::tuple<Case, RenderingPath>> {};

TEST_P(FeatureTest, DrawsAsExpected) {
    const auto& [c, path] = GetParam();
    GameObject* cam = GameObject::Create("camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black());
    camera->SetRenderingPath(path);
    // The builder runs last so that its camera settings win over the defaults above; the sky case
    // depends on this.
    c.build(*camera);
    runtime_->RunFrames(2);
    const auto frame = Frame();
    for (const Probe& p : c.probes) {
        // A probe at 0.38 lands on column 243 of 640. Coordinates must stay below 1, since 1
        // itself would give a column past the last.
        const int x = static_cast<int>(p.viewport.x * frame->width());
        const int y = static_cast<int>(p.viewport.y * frame->height());
        const Color got = frame->GetPixel(x, y);
        EXPECT_NEAR(got.r, p.expected.r, p.tolerance) << c.name << " at " << x << "," << y;
        EXPECT_NEAR(got.g, p.expected.g, p.tolerance) << c.name << " at " << x << "," << y;
        EXPECT_NEAR(got.b, p.expected.b, p.tolerance) << c.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gl, FeatureTest,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(RenderingPath::Forward, RenderingPath::VertexLit)),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so other characters become
        // underscores: "emission glows without light" turns into emission_glows_without_light.
        std::string name;
        for (const char ch : std::string(std::get<0>(info.param).name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        // Both paths run the same case, and the suffix keeps their names apart, as names within a
        // suite must be unique.
        return name + (std::get<1>(info.param) == RenderingPath::VertexLit ? "_vertex_lit" : "");
    });

class UploadedMeshTest : public test::GlFixture {};

// Static geometry gives up its CPU arrays at its first upload and goes on drawing from the GPU's
// copy, frame after frame.
TEST_F(UploadedMeshTest, AMeshThatGaveUpItsArraysStillDraws) {
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black());
    auto box = MeshBuilder::Box();
    // The mark alone drops nothing; the arrays have to last until the first draw has uploaded
    // them.
    box->MarkNoLongerReadable();
    EXPECT_TRUE(box->isReadable()) << "nothing has uploaded it yet";
    Shape(box, Unlit(Color::red()), {0, 0, 5});
    // The first round checks the frame that uploads the mesh, and the second checks three more
    // frames drawn when the arrays are already gone.
    for (const int frames : {1, 3}) {
        runtime_->RunFrames(frames);
        EXPECT_FALSE(box->isReadable());
        const auto frame = Frame();
        const Color centre = frame->GetPixel(frame->width() / 2, frame->height() / 2);
        EXPECT_NEAR(centre.r, 1.0f, 0.02f) << "after " << frames;
        EXPECT_NEAR(centre.g, 0.0f, 0.02f) << "after " << frames;
    }
}

}  // namespace
}  // namespace engine
