/*
 * Creates the static city's materials and textures on demand. The shared ones sit in
 * function-local statics, built on the first call and handed out again afterwards, so changing a
 * returned object changes it for all its users. Glow and Speckled take parameters and make a new
 * object on every call. The vertex-lit materials build on VertexLitShader, whose static also keeps
 * the shader from being registered twice.
 */
#include "world/WorldMaterials.h"

#include "engine/render/Shader.h"
#include "world/CityRandom.h"

namespace city {

namespace {

constexpr int kGroundTexture = 64;
constexpr int kFacadeTexture = 32;

}  // namespace

std::shared_ptr<const engine::Shader> WorldMaterials::VertexLitShader() {
    static const auto shader = [] {
        engine::ShaderFeatures f;
        f.vertexColors = true;
        return engine::Shader::Register("City/VertexLit", f);
    }();
    return shader;
}

std::shared_ptr<engine::Texture2D> WorldMaterials::Speckled(const engine::Color& base, float spread,
                                                            unsigned seed) {
    auto texture = std::make_shared<engine::Texture2D>(kGroundTexture, kGroundTexture);
    CityRandom random(seed);
    for (int y = 0; y < kGroundTexture; ++y) {
        for (int x = 0; x < kGroundTexture; ++x) {
            // One factor scales all three channels, so a speckle changes brightness but not hue: a
            // base of 0.80 with spread 0.10 gives 0.72 to 0.88. Texels are independent of their
            // neighbours, so no seam stands out when the texture tiles.
            const float k = 1.0f + random.Range(-spread, spread);
            texture->SetPixel(x, y, {base.r * k, base.g * k, base.b * k, 1.0f});
        }
    }
    texture->Apply();
    return texture;
}

// White wall with a band of dark glass in each storey-high cell; vertex colours tint the wall.
std::shared_ptr<engine::Texture2D> WorldMaterials::Facade() {
    static const auto texture = [] {
        auto t = std::make_shared<engine::Texture2D>(kFacadeTexture, kFacadeTexture);
        // White leaves the vertex colour unchanged when multiplied, so the wall shows exactly the
        // mesh's tint.
        t->Fill(engine::Color::white());
        // The glass covers rows 10 to 25 and columns 5 to 26 of 32. The wall left on all four
        // sides keeps windows apart when the texture repeats.
        for (int y = 10; y < 26; ++y) {
            for (int x = 5; x < 27; ++x) t->SetPixel(x, y, {0.28f, 0.34f, 0.42f, 1.0f});
        }
        t->SetName("facade");
        t->Apply();
        return t;
    }();
    return texture;
}

std::shared_ptr<engine::Material> WorldMaterials::Scenery() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(VertexLitShader());
        m->SetName("City/Buildings");
        m->SetMainTexture(Facade());
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Material> WorldMaterials::Plain() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(VertexLitShader());
        m->SetName("City/Plain");
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Material> WorldMaterials::Water() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find("Transparent/Diffuse"));
        m->SetName("City/Water");
        // The alpha of 0.82 lets the river bed show through faintly.
        m->SetColor({0.18f, 0.38f, 0.52f, 0.82f});
        return m;
    }();
    return material;
}

// Callers wanting many objects in one colour should keep the result and reuse it, as nothing is
// cached here.
std::shared_ptr<engine::Material> WorldMaterials::Glow(const engine::Color& color) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    m->SetName("City/Glow");
    m->SetColor(color);
    m->SetColor("_EmissionColor", color);
    return m;
}

// The vector is returned by value, but the copies still point at the same four textures.
std::vector<engine::TerrainLayer> WorldMaterials::TerrainLayers() {
    static const std::vector<engine::TerrainLayer> layers = [] {
        std::vector<engine::TerrainLayer> l(4);
        // Each layer has its own seed, so the speckles of two blended grounds don't coincide.
        l[0].diffuseTexture = Speckled({0.30f, 0.30f, 0.31f}, 0.12f, 11);
        l[1].diffuseTexture = Speckled({0.33f, 0.52f, 0.22f}, 0.18f, 12);
        l[2].diffuseTexture = Speckled({0.50f, 0.40f, 0.28f}, 0.20f, 13);
        l[3].diffuseTexture = Speckled({0.80f, 0.74f, 0.55f}, 0.10f, 14);
        const char* names[] = {"road", "grass", "dirt", "sand"};
        for (int i = 0; i < 4; ++i) l[i].diffuseTexture->SetName(names[i]);
        return l;
    }();
    return layers;
}

}  // namespace city
