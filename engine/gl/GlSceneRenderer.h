#pragma once

#include <cstdint>
#include <vector>

#include "engine/gl/GlFlareRenderer.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlQuadStream.h"
#include "engine/gl/GlSurfaceProgram.h"
#include "engine/gl/GlTerrainRenderer.h"
#include "engine/gl/GlTreeRenderer.h"

namespace engine {

class Camera;
class GlMeshCache;
class GlRenderTarget;
class GlTextureCache;
class ParticleSystem;
struct DrawItem;

// Draws what one camera sees into a render target: clear, opaque meshes nearest first, terrains
// with their trees, the sky behind them, transparent meshes and sprites farthest first,
// particles, then lens flares. The caller resolves a multisampled target when it needs the
// picture.
class GlSceneRenderer {
public:
    GlSceneRenderer(GlTextureCache& textures, GlMeshCache& meshes);

    bool valid() const {
        return surface_.valid() && sky_.valid() && terrain_.valid() && trees_.valid();
    }
    void Render(const Camera& camera, GlRenderTarget& target);
    GlSurfaceProgram& surface() { return surface_; }

    // Draw calls of the cameras rendered since the last reset (for the benchmark and tests).
    int drawCalls() const { return drawCalls_; }
    // Starts a frame: statistics back to zero, caches of vanished objects dropped.
    void BeginFrame();

private:
    void Clear(const Camera& camera);
    void DrawSky(const Camera& camera, const GlFrame& frame);
    void DrawItem(const engine::DrawItem& item);
    void DrawParticles(const Camera& camera, const Matrix4x4& viewProjection);
    void DrawParticleSystem(const ParticleSystem& system, const Camera& camera);

    GlTextureCache& textures_;
    GlMeshCache& meshes_;
    GlSurfaceProgram surface_;
    GlProgram sky_;
    GlTerrainRenderer terrain_;
    GlTreeRenderer trees_;
    GlFlareRenderer flares_;
    GlQuadStream quads_;
    GLuint emptyVao_ = 0;
    int drawCalls_ = 0;
    std::uint64_t frames_ = 0;  // cameras drawn so far
};

}  // namespace engine
