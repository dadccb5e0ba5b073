#pragma once

#include "engine/gl/GlProgramVariants.h"

namespace engine {

class GlTextureCache;
class Material;

// The programs that draw meshes, sprites, particles, flares and the UI: one program a
// combination of what the material asks for (light, vertex colours, reflection, alpha cut-off,
// fog) and the rendering path (per pixel or per vertex), so a surface pays only for what it
// shows; texture, colour, emission and blending go by uniforms and state.
class GlSurfaceProgram {
public:
    GlSurfaceProgram();

    bool valid() const { return programs_.valid(); }

    void BeginFrame(const GlFrame& frame);
    // Material uniforms, textures and the blend and cull state of its shader.
    void SetMaterial(const Material& material, GlTextureCache& textures);
    void SetModel(const Matrix4x4& model);
    // Replaces the material's main texture, untiled (a sprite's picture).
    void SetMainTexture(GLuint texture);
    // Unlit, vertex-coloured, alpha-blended, no fog, no culling: UI and screen overlays.
    void SetOverlay(GLuint texture, const Matrix4x4& viewProjection);

private:
    GlProgramVariants programs_;
    GlFrame frame_;
    GlProgram* program_ = nullptr;  // the one of the last material or overlay
};

}  // namespace engine
