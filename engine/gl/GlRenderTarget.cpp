/*
 * Manages the framebuffers a view is drawn into and read back from. With multisampling, drawing
 * goes to a separate framebuffer and Resolve copies it into the readable one; without it both are
 * the same and Resolve does nothing. ReadColor, ReadDepth and BlitToScreen look at the readable
 * one, so Resolve must run first to show the latest drawing. A window target owns no GL objects
 * and keeps its ids at 0, which GL takes as the default framebuffer.
 */
#include "engine/gl/GlRenderTarget.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Leaves `fbo` bound; the constructor goes back to framebuffer 0 at its end.
bool Complete(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

GlRenderTarget::GlRenderTarget(int width, int height, int samples)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      samples_(samples > 1 ? samples : 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples becomes 4 where the driver allows 4. Anything that ends at 0 or 1
    // gets no multisampled framebuffer.
    samples_ = std::min(samples_, static_cast<int>(maxSamples));

    glGenTextures(1, &resolveColor_);
    glBindTexture(GL_TEXTURE_2D, resolveColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter needs mipmaps, and this texture has none, so sampling it would
    // fail without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &resolveDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
    complete_ = Complete(resolveFbo_);

    if (samples_ > 1) {
        glGenRenderbuffers(1, &drawColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenRenderbuffers(1, &drawDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
        // Depth must have the same format as `resolveDepth_`, or GL refuses to copy it in Resolve.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_,
                                         height_);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  drawColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
        complete_ = complete_ && Complete(drawFbo_);
    }
    if (!complete_) {
        Debug::LogError("GL: framebuffer " + std::to_string(width_) + "x" +
                        std::to_string(height_) + " is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::GlRenderTarget(WindowTag, int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(0), complete_(true),
      window_(true) {}

std::unique_ptr<GlRenderTarget> GlRenderTarget::Window(int width, int height) {
    // std::make_unique can't reach the private constructor, hence the plain new.
    return std::unique_ptr<GlRenderTarget>(new GlRenderTarget(WindowTag{}, width, height));
}

GlRenderTarget::~GlRenderTarget() {
    if (window_) return;
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteTextures(1, &resolveColor_);
    glDeleteRenderbuffers(1, &resolveDepth_);
    if (drawFbo_) {
        glDeleteFramebuffers(1, &drawFbo_);
        glDeleteRenderbuffers(1, &drawColor_);
        glDeleteRenderbuffers(1, &drawDepth_);
    }
}

void GlRenderTarget::BindForDrawing() const {
    // For a window target both ids are 0, which selects the window's framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_ ? drawFbo_ : resolveFbo_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::Resolve() const {
    if (!drawFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Multisampled copies need source and destination of equal size, and depth copies need
    // GL_NEAREST. An enabled scissor test limits the copy to its box.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The target is no longer bound after this, so more drawing needs BindForDrawing again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTarget::ReadColor(int x, int y, int width, int height, std::span<Color32> out) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + width, x0, width_), y1 = std::clamp(y + height, y0, height_);
    // Parts of the request outside the target stay opaque black. `out` must hold width * height
    // pixels.
    std::fill(out.begin(), out.end(), Color32(0, 0, 0, 255));
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<Color32> block(static_cast<size_t>(x1 - x0) * (y1 - y0));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            // Shifts from the clamped block back to the requested one. For x = -2 and width 4, x0
            // is 0 and x1 is 2, so target column 0 lands in output column 2.
            out[static_cast<size_t>(row - y) * width + (col - x)] =
                block[static_cast<size_t>(row - y0) * (x1 - x0) + (col - x0)];
        }
    }
}

float GlRenderTarget::ReadDepth(int x, int y) const {
    // Outside the target counts as the far plane, as if nothing were there.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1.0f;
    float depth = 1.0f;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Reading into client memory makes the CPU wait until the drawing before it is finished.
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return depth;
}

void GlRenderTarget::BlitToScreen(int screenWidth, int screenHeight) const {
    if (window_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, which is what allows GL_LINEAR when the sizes differ.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
