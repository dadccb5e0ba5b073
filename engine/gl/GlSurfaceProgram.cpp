/*
 * Picks a shader variant for each material and sets the uniforms, textures and GL state a surface
 * is drawn with. BeginFrame keeps the frame's values, which SetMaterial passes on when it selects
 * a variant by its switches. SetModel and SetMainTexture write to the program selected last, so
 * SetMaterial or SetOverlay has to come before them. Blend, depth and cull state stays as set for
 * whatever is drawn next.
 */
#include "engine/gl/GlSurfaceProgram.h"

#include <string>

#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

// Both blended modes leave depth writes off, and the depth mask also holds back glClear, so code
// that clears depth or draws solid geometry afterwards has to turn it on again.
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
    : programs_("surface", {glsl::kFogFunction, glsl::kSunLightFunction, glsl::kMainVertex},
                {glsl::kFogFunction, glsl::kSunLightFunction, glsl::kMainFragment},
                [](GlProgram& program) {
                    program.Set("uMainTex", 0);
                    program.Set("uCube", 1);
                }) {}

void GlSurfaceProgram::BeginFrame(const GlFrame& frame) {
    frame_ = frame;
}

void GlSurfaceProgram::SetMaterial(const Material& material, GlTextureCache& textures) {
    const ShaderFeatures& f = material.shader()->features();
    const auto& cube = material.GetTexture("_Cube");
    // A reflective shader whose material has no cube texture gets the variant without reflection,
    // so a 2D texture is not bound to the cube target below.
    const bool reflect = f.reflective && cube && cube->dimension() == TextureDimension::Cube;
    const bool cutoff = material.HasFloat("_Cutoff");
    const unsigned switches = (f.fog ? frame_.fog : 0u) |
                              (frame_.vertexLit ? glsl::kVertexLit : 0u) |
                              (f.lit ? glsl::kLit : 0u) |
                              (f.vertexColors ? glsl::kVertexColors : 0u) |
                              (reflect ? glsl::kReflect : 0u) | (cutoff ? glsl::kCutoff : 0u);
    program_ = &programs_.Use(switches, frame_);
    const Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
    program_->Set("uMainST", Color(scale.x, scale.y, offset.x, offset.y));
    program_->Set("uColor", material.color());
    const Color emission = material.GetColor("_EmissionColor");
    program_->Set("uEmission", Vector3(emission.r, emission.g, emission.b));
    if (cutoff) program_->Set("uCutoff", material.GetFloat("_Cutoff"));
    if (reflect) {
        program_->Set("uReflectivity", material.HasFloat("_Reflectivity")
                                           ? material.GetFloat("_Reflectivity")
                                           : 0.35f);
    }
    // Unit 1 is rebound for every material, so an earlier reflection's cube does not linger; unit
    // 0 must be active again before the 2D bind.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP, reflect ? textures.Get(cube.get()) : 0);
    glActiveTexture(GL_TEXTURE0);
    const auto& main = material.mainTexture();
    const bool flat = main && main->dimension() == TextureDimension::Tex2D;
    glBindTexture(GL_TEXTURE_2D, flat ? textures.Get(main.get()) : textures.white());
    ApplyBlend(f.blend);
    program_->Set("uBackground", f.background ? 1 : 0);
    // The vertex program puts backgrounds at depth 1.0, which GL_LESS would reject against a
    // buffer cleared to 1.0. The depth mask follows ApplyBlend because Opaque turns it on.
    glDepthFunc(f.background ? GL_LEQUAL : GL_LESS);
    if (f.background) glDepthMask(GL_FALSE);
    if (f.cullBack) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// Normals need the inverse transpose to stay perpendicular under uneven scale: with a scale of (2,
// 1, 1) their x is multiplied by 0.5 before the shader normalizes them.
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
    // No frame is passed, so uViewProj is set by hand. Uniforms persist in a program, so values a
    // material left in this same variant, such as emission or uBackground, are reset too.
    program_ = &programs_.Use(glsl::kVertexColors);
    program_->Set("uViewProj", viewProjection);
    SetModel(Matrix4x4::identity());
    program_->Set("uMainST", Color(1, 1, 0, 0));
    program_->Set("uColor", Color::white());
    program_->Set("uEmission", Vector3());
    program_->Set("uBackground", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    ApplyBlend(BlendMode::Alpha);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
