#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <span>

#include "engine/render/Color32.h"

namespace engine {

// A framebuffer to draw into: colour and depth, optionally multisampled, with a resolved copy
// that can be sampled as a texture and read back. Or the window's own framebuffer, when a frame
// needs no copy: it is drawn where it is shown and can be read back only until it is presented.
class GlRenderTarget {
public:
    GlRenderTarget(int width, int height, int samples);
    static std::unique_ptr<GlRenderTarget> Window(int width, int height);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool complete() const { return complete_; }
    bool window() const { return window_; }
    GLuint colorTexture() const { return resolveColor_; }

    void BindForDrawing() const;
    // Copies the multisampled picture (and depth) into the readable one.
    void Resolve() const;
    // Resolved pixels, bottom row first; the block is clamped to the target.
    void ReadColor(int x, int y, int width, int height, std::span<Color32> out) const;
    // Resolved depth (0 near .. 1 far) at one pixel.
    float ReadDepth(int x, int y) const;
    // The resolved picture onto the window's framebuffer, stretched to its size (nothing to do
    // for the window's own framebuffer).
    void BlitToScreen(int screenWidth, int screenHeight) const;

private:
    struct WindowTag {};
    GlRenderTarget(WindowTag, int width, int height);

    int width_;
    int height_;
    int samples_;
    bool complete_ = false;
    bool window_ = false;
    GLuint drawFbo_ = 0;
    GLuint drawColor_ = 0;
    GLuint drawDepth_ = 0;
    GLuint resolveFbo_ = 0;
    GLuint resolveColor_ = 0;
    GLuint resolveDepth_ = 0;
};

}  // namespace engine
