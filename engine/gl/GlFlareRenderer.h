#pragma once

#include <unordered_map>

#include "engine/gl/GlQuadStream.h"
#include "engine/gl/GlSurfaceProgram.h"

namespace engine {

class Camera;
class GlRenderTarget;
class GlTextureCache;
class LensFlare;

// Lens flares as additive glows on screen: a halo, a hot core and a horizontal streak, sized
// and lit by brightness, faded out while scene geometry covers the flare's point.
class GlFlareRenderer {
public:
    GlFlareRenderer(GlSurfaceProgram& surface, GlTextureCache& textures)
        : surface_(surface), textures_(textures) {}

    // Draws into `target`, resolving it first when a flare needs the depth under it. Returns the
    // draw calls made.
    int Draw(const Camera& camera, GlRenderTarget& target);

private:
    float Visibility(const LensFlare& flare, bool visibleNow);

    GlSurfaceProgram& surface_;
    GlTextureCache& textures_;
    GlQuadStream quads_;
    std::unordered_map<const LensFlare*, float> visibility_;
};

}  // namespace engine
