#include "engine/gl/GlSurfaceProgram.h"

#include <string>

#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The lowest preset's variant defines VERTEX_LIT before anything else.
std::string VertexSource(const char* variant) {
    return glsl::Source({variant, glsl::kFogFunction, glsl::kSunLightFunction, glsl::kMainVertex});
}

std::string FragmentSource(const char* variant) {
    return glsl::Source(
        {variant, glsl::kFogFunction, glsl::kSunLightFunction, glsl::kMainFragment});
}

void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha accumulates as "covered" so render textures read back sensible alpha.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

}  // namespace

GlSurfaceProgram::GlSurfaceProgram()
    : forward_("surface", VertexSource("").c_str(), FragmentSource("").c_str()),
      vertexLit_("vertex-lit surface", VertexSource(glsl::kVertexLit).c_str(),
                 FragmentSource(glsl::kVertexLit).c_str()) {
    for (GlProgram* program : {&forward_, &vertexLit_}) {
        program->Use();
        program->Set("uMainTex", 0);
        program->Set("uCube", 1);
    }
}

void GlSurfaceProgram::ApplyFrame(GlProgram& program, const GlFrame& frame) {
    program.Set("uViewProj", frame.viewProjection);
    program.Set("uCameraPos", frame.cameraPosition);
    Vector3 direction = Vector3::down();
    Vector3 color;
    if (const Light* sun = Light::sun()) {
        direction = sun->transform()->forward();
        const Color c = sun->color() * sun->intensity();
        color = {c.r, c.g, c.b};
    }
    program.Set("uLightDir", direction);
    program.Set("uLightColor", color);
    const Color& ambient = RenderSettings::ambientLight;
    program.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    program.Set("uFogMode", static_cast<int>(RenderSettings::fogMode));
    program.Set("uFogParams", Vector3(RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                      RenderSettings::fogEndDistance));
    const Color& fog = RenderSettings::fogColor;
    program.Set("uFogColor", Vector3(fog.r, fog.g, fog.b));
    program.Set("uFog", RenderSettings::fog ? 1 : 0);
}

void GlSurfaceProgram::BeginFrame(const GlFrame& frame) {
    program_ = frame.vertexLit ? &vertexLit_ : &forward_;
    program_->Use();
    ApplyFrame(*program_, frame);
}

void GlSurfaceProgram::SetMaterial(const Material& material, GlTextureCache& textures) {
    const ShaderFeatures& f = material.shader()->features();
    const Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
    program_->Set("uMainST", Color(scale.x, scale.y, offset.x, offset.y));
    program_->Set("uColor", material.color());
    const Color emission = material.GetColor("_EmissionColor");
    program_->Set("uEmission", Vector3(emission.r, emission.g, emission.b));
    program_->Set("uLit", f.lit ? 1 : 0);
    program_->Set("uVertexColors", f.vertexColors ? 1 : 0);
    program_->Set("uCutoff", material.HasFloat("_Cutoff") ? material.GetFloat("_Cutoff") : -1.0f);
    const auto& cube = material.GetTexture("_Cube");
    const bool reflect = f.reflective && cube && cube->dimension() == TextureDimension::Cube;
    program_->Set("uReflect", reflect ? 1 : 0);
    program_->Set("uReflectivity",
                 material.HasFloat("_Reflectivity") ? material.GetFloat("_Reflectivity") : 0.35f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP, reflect ? textures.Get(cube.get()) : 0);
    glActiveTexture(GL_TEXTURE0);
    const auto& main = material.mainTexture();
    const bool flat = main && main->dimension() == TextureDimension::Tex2D;
    glBindTexture(GL_TEXTURE_2D, flat ? textures.Get(main.get()) : textures.white());
    ApplyBlend(f.blend);
    program_->Set("uBackground", f.background ? 1 : 0);
    glDepthFunc(f.background ? GL_LEQUAL : GL_LESS);
    if (f.background) glDepthMask(GL_FALSE);
    if (f.cullBack) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (!f.fog)
        program_->Set("uFog", 0);
    else
        program_->Set("uFog", RenderSettings::fog ? 1 : 0);
}

void GlSurfaceProgram::SetModel(const Matrix4x4& model) {
    program_->Set("uModel", model);
    Matrix4x4 normal = model.inverse();
    Matrix4x4 transposed;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) transposed.at(r, c) = normal.at(c, r);
    }
    program_->Set("uNormalMatrix", transposed);
}

void GlSurfaceProgram::SetMainTexture(GLuint texture) {
    program_->Set("uMainST", Color(1, 1, 0, 0));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlSurfaceProgram::SetOverlay(GLuint texture, const Matrix4x4& viewProjection) {
    program_ = &forward_;
    program_->Use();
    program_->Set("uViewProj", viewProjection);
    SetModel(Matrix4x4::identity());
    program_->Set("uMainST", Color(1, 1, 0, 0));
    program_->Set("uColor", Color::white());
    program_->Set("uEmission", Vector3());
    program_->Set("uLit", 0);
    program_->Set("uVertexColors", 1);
    program_->Set("uCutoff", -1.0f);
    program_->Set("uReflect", 0);
    program_->Set("uBackground", 0);
    program_->Set("uFog", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    ApplyBlend(BlendMode::Alpha);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
