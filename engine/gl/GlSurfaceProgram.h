#pragma once

#include "engine/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
class Material;

// What every surface of one camera's view shares: the projection, the eye, the sun, ambient
// light and fog.
struct GlFrame {
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    bool vertexLit = false;
};

// The programs that draw meshes, sprites, particles, flares and the UI, switched per material
// by uniforms (lit or not, texture, vertex colours, reflection, emission, fog, blending): one
// for the forward path, one lit per vertex; the UI is always drawn by the forward one.
class GlSurfaceProgram {
public:
    GlSurfaceProgram();

    bool valid() const { return forward_.valid() && vertexLit_.valid(); }
    // Light, fog and camera uniforms on any program that declares them.
    static void ApplyFrame(GlProgram& program, const GlFrame& frame);

    void BeginFrame(const GlFrame& frame);
    // Material uniforms, textures and the blend and cull state of its shader.
    void SetMaterial(const Material& material, GlTextureCache& textures);
    void SetModel(const Matrix4x4& model);
    // Replaces the material's main texture, untiled (a sprite's picture).
    void SetMainTexture(GLuint texture);
    // Unlit, vertex-coloured, alpha-blended, no fog, no culling: UI and screen overlays.
    void SetOverlay(GLuint texture, const Matrix4x4& viewProjection);

private:
    GlProgram forward_;
    GlProgram vertexLit_;
    GlProgram* program_ = &forward_;  // the one of the frame's rendering path
};

}  // namespace engine
