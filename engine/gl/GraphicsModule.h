#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_set>

#include "engine/core/RuntimeModule.h"
#include "engine/core/Screen.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlRenderTarget.h"
#include "engine/gl/GlSceneRenderer.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/gl/GlUiRenderer.h"
#include "engine/gl/GraphicsOptions.h"
#include "engine/gl/SdlWindow.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture2D;

// The window and the GPU renderer in the frame loop. After LateUpdate it draws every running
// camera (those with a target texture into it, the others onto the screen); at the end of the
// frame it draws the UI's draw list on top, presents, and reads the window's events (handed to
// the input module and to listeners; closing the window quits). Offscreen, multisampled, or when
// asked to keep its frames, it draws into a framebuffer of its own, so the last frame can be read
// back or saved at any time; otherwise straight into the window's framebuffer, which saves a
// full-screen copy a frame. A software rasterizer never multisamples.
class GraphicsModule : public RuntimeModule, public RenderBackend {
public:
    // Null, with one log line, when there is no display and no offscreen GL context.
    static std::unique_ptr<GraphicsModule> Create(const GraphicsOptions& options = {});
    ~GraphicsModule() override;

    // The frame's size in pixels: the window's, which the engine's Screen follows, unless the
    // screen is kept apart from the window (see KeepScreenApart).
    int width() const { return screenApart_ ? Screen::width() : window_->drawableWidth(); }
    int height() const { return screenApart_ ? Screen::height() : window_->drawableHeight(); }
    // From now on the engine's Screen keeps the size the game gives it (a replay's recorded
    // one), whatever the window's size: the frame is drawn at that size and shown scaled in the
    // window, so resizing the window cannot change the game.
    void KeepScreenApart() { screenApart_ = true; }
    SdlWindow& window() { return *window_; }

    // The last finished frame into `into` (resized to the frame), or as a PNG file written
    // atomically (a failed save leaves any earlier file whole). False, with a log line, on
    // failure.
    bool ReadScreen(Texture2D& into);
    bool SaveScreenshot(const std::string& path);

    // While off, frames draw only the cameras that paint into textures (a canvas keeps its
    // strokes) and present nothing: a run that keeps only its last picture skips the rest.
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // Draw calls of the last frame, 3D and UI.
    int drawCalls() const { return lastDrawCalls_; }
    // Whether the GL driver rasterises on the CPU (GL_RENDERER): the screen then takes no
    // multisampling at any preset.
    static bool SoftwareRasterizer();
    // Wall-clock seconds the last frame spent handing its drawing to GL and presenting it (where
    // a software rasterizer's work is waited for). For measuring only; the game never sees it.
    struct FrameCost {
        double submit = 0.0;
        double present = 0.0;
    };
    const FrameCost& lastFrameCost() const { return lastCost_; }

    void OnRender() override;
    void OnFrameEnd() override;

    void RenderCamera(Camera& camera) override;
    bool ReadScreenBlock(int x, int y, int width, int height, std::span<Color32> out) override;

private:
    GraphicsModule(std::unique_ptr<SdlWindow> window, bool keepFrames);
    void EnsureScreenTarget();
    void DrawUi();
    void Present();

    std::unique_ptr<SdlWindow> window_;
    GlTextureCache textures_;
    GlMeshCache meshes_;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
    std::unique_ptr<GlRenderTarget> screen_;
    bool keepFrames_;
    bool drawing_ = true;
    bool screenApart_ = false;
    int screenQuality_ = -1;
    int qualitySubscription_ = 0;
    int lastDrawCalls_ = 0;
    FrameCost cost_;
    FrameCost lastCost_;
    std::unordered_set<const Texture*> destroyedThisFrame_;
};

}  // namespace engine
