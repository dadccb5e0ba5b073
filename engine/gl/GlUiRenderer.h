#pragma once

#include "engine/gl/GlQuadStream.h"

namespace engine {

class GlSurfaceProgram;
class GlTextureCache;
class UiDrawList;

// Draws the UI's quads over the frame, in list order, batching neighbours that share a texture
// and a clip rectangle.
class GlUiRenderer {
public:
    GlUiRenderer(GlSurfaceProgram& surface, GlTextureCache& textures)
        : surface_(surface), textures_(textures) {}

    // Onto the currently bound framebuffer of `width` by `height` pixels. Returns draw calls.
    int Draw(const UiDrawList& list, int width, int height);

private:
    GlSurfaceProgram& surface_;
    GlTextureCache& textures_;
    GlQuadStream quads_;
};

}  // namespace engine
