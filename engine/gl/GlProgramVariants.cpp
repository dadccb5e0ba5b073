/*
 * Builds and caches a GL program for each combination of switches asked for. Both forms of Use go
 * through Get, which compiles on first request, and then make the program current. The form with a
 * frame also uploads camera, light and fog values, but only when the variant last carried another
 * frame's serial. Serial 0 stands for "no frame", so real frames need a nonzero one.
 */
#include "engine/gl/GlProgramVariants.h"

#include "engine/gl/GlShaderSources.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::string Source(unsigned switches, const std::vector<const char*>& parts) {
    // GLSL wants the version line ahead of everything but comments and blanks, so the defines
    // follow it and the parts come last.
    std::string source = "#version 330 core\n" + glsl::Defines(switches);
    for (const char* part : parts) source += part;
    return source;
}

}  // namespace

GlProgramVariants::GlProgramVariants(std::string name, std::vector<const char*> vertexParts,
                                     std::vector<const char*> fragmentParts,
                                     std::function<void(GlProgram&)> prepare)
    : name_(std::move(name)),
      vertexParts_(std::move(vertexParts)),
      fragmentParts_(std::move(fragmentParts)),
      prepare_(std::move(prepare)) {
    // Builds the variant without switches right away, so valid() finds an entry for key 0.
    Get(0);
}

bool GlProgramVariants::valid() const {
    return variants_.at(0).program->valid();
}

GlProgramVariants::Variant& GlProgramVariants::Get(unsigned switches) {
    Variant& variant = variants_[switches];
    if (!variant.program) {
        variant.program = std::make_unique<GlProgram>(
            (name_ + " " + std::to_string(switches)).c_str(),
            Source(switches, vertexParts_).c_str(), Source(switches, fragmentParts_).c_str());
        // The program must be current before `prepare_` sets uniforms. Those values stay with the
        // program, so once is enough.
        variant.program->Use();
        if (prepare_) prepare_(*variant.program);
    }
    return variant;
}

GlProgram& GlProgramVariants::Use(unsigned switches, const GlFrame& frame) {
    Variant& variant = Get(switches);
    variant.program->Use();
    // Many draws with one variant in one frame upload these uniforms once; the next camera's
    // serial triggers a new upload.
    if (variant.frame != frame.serial) {
        ApplyFrame(*variant.program, frame);
        variant.frame = frame.serial;
    }
    return *variant.program;
}

GlProgram& GlProgramVariants::Use(unsigned switches) {
    Variant& variant = Get(switches);
    variant.program->Use();
    // The caller may overwrite uniforms a frame had set, so the next use with a frame must upload
    // them all again.
    variant.frame = 0;
    return *variant.program;
}

unsigned GlProgramVariants::FogSwitch() {
    if (!RenderSettings::fog) return 0;
    switch (RenderSettings::fogMode) {
        case FogMode::Linear:
            return glsl::kFogLinear;
        case FogMode::Exponential:
            return glsl::kFogExponential;
        case FogMode::ExponentialSquared:
            return glsl::kFogExponentialSquared;
    }
    return 0;
}

void GlProgramVariants::ApplyFrame(GlProgram& program, const GlFrame& frame) {
    program.Set("uViewProj", frame.viewProjection);
    program.Set("uCameraPos", frame.cameraPosition);
    Vector3 direction = Vector3::down();
    Vector3 color;
    if (const Light* sun = Light::sun()) {
        direction = sun->transform()->forward();
        // Intensity is multiplied in here, so the shader receives a single colour.
        const Color c = sun->color() * sun->intensity();
        color = {c.r, c.g, c.b};
    }
    program.Set("uLightDir", direction);
    program.Set("uLightColor", color);
    const Color& ambient = RenderSettings::ambientLight;
    program.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    // Packed as x density, y start, z end, whatever the fog mode.
    program.Set("uFogParams", Vector3(RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                      RenderSettings::fogEndDistance));
    const Color& fog = RenderSettings::fogColor;
    program.Set("uFogColor", Vector3(fog.r, fog.g, fog.b));
}

}  // namespace engine
