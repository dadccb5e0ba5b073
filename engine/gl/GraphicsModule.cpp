/*
 * Runs the graphics side of a frame and owns the hooks that tie engine objects to their GL copies.
 * OnRender draws the cameras, those with a target texture first, and OnFrameEnd then adds the UI,
 * resolves the picture, shows it and pumps window events. Both work on screen_, which
 * EnsureScreenTarget rebuilds when size or quality changes. Textures destroyed during the frame
 * are remembered until it ends, because the UI list may still point to them.
 */
#include "engine/gl/GraphicsModule.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Writes beside the target and then renames, so a failed write leaves an existing file at `path`
// untouched. The inner block closes the stream before the rename.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // The stream keeps its failed state, so this one test covers opening, writing and
        // flushing.
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

// Needs a current GL context; a null name becomes an empty string, which matches nothing. Names
// are searched as substrings because drivers add details around them.
bool GraphicsModule::SoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

std::unique_ptr<GraphicsModule> GraphicsModule::Create(const GraphicsOptions& options) {
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options);
    if (!window) return nullptr;
    std::unique_ptr<GraphicsModule> module(new GraphicsModule(std::move(window), options.keepFrames));
    // The shaders are built with the module, so they can be checked only now. Returning null
    // destroys the module, and its destructor takes the hooks out again.
    if (!module->scene_.valid()) {
        Debug::LogError("Graphics: the renderer's shaders did not build; running without a window");
        return nullptr;
    }
    return module;
}

GraphicsModule::GraphicsModule(std::unique_ptr<SdlWindow> window, bool keepFrames)
    : window_(std::move(window)),
      scene_(textures_, meshes_),
      ui_(scene_.surface(), textures_),
      keepFrames_(keepFrames) {
    // The address is kept for comparison only; the texture behind it is about to be gone.
    Texture::SetDestroyHook([this](const Texture* texture) {
        textures_.Forget(texture);
        destroyedThisFrame_.insert(texture);
    });
    Mesh::SetDestroyHook([this](const Mesh* mesh) { meshes_.Forget(mesh); });
    // Going through Get means pixels are sent only if the version has changed.
    Texture2D::SetUploadHook([this](const Texture2D& texture) { textures_.Get(&texture); });
    window_->AddListener([](const SDL_Event& event) { Input::HandleSdlEvent(event); });
    RenderBackend::SetCurrent(this);
    Screen::SetResolution(width(), height());
    // Multisampling is costly when the CPU does the rasterizing, so the limit overrides the 4
    // samples the quality levels may ask for.
    if (SoftwareRasterizer()) RenderQuality::SetAntiAliasingLimit(0);
    // The lowest quality level trades smooth edges and sharp distant ground for speed.
    qualitySubscription_ = QualitySettings::Subscribe([](int level, bool) {
        RenderQuality::SetAntiAliasing(level <= 0 ? 0 : 4);
        RenderQuality::SetAnisotropicFiltering(level <= 0 ? AnisotropicFiltering::Disable
                                                          : AnisotropicFiltering::Enable);
    });
}

// The hooks and the subscription are removed before the members go, so a texture or mesh destroyed
// later can't call into a dead cache. The current backend is cleared only if it is still this one.
GraphicsModule::~GraphicsModule() {
    QualitySettings::Unsubscribe(qualitySubscription_);
    RenderQuality::SetAntiAliasingLimit(-1);
    Texture::SetDestroyHook(nullptr);
    Mesh::SetDestroyHook(nullptr);
    Texture2D::SetUploadHook(nullptr);
    if (RenderBackend::current() == this) RenderBackend::SetCurrent(nullptr);
}

void GraphicsModule::EnsureScreenTarget() {
    const int samples = RenderQuality::antiAliasingInUse();
    // Drawing straight into the window saves a copy, but works only with a visible window, no
    // multisampling, no need to read the frame back and no separate screen size.
    const bool direct = !window_->offscreen() && samples == 0 && !keepFrames_ && !screenApart_;
    // Returns early when nothing has changed, so it can be called before any use of screen_.
    if (screen_ && screen_->width() == width() && screen_->height() == height() &&
        screenQuality_ == samples && screen_->window() == direct) {
        return;
    }
    screen_ = direct ? GlRenderTarget::Window(width(), height())
                     : std::make_unique<GlRenderTarget>(width(), height(), samples);
    screenQuality_ = samples;
}

void GraphicsModule::OnRender() {
    const Clock::time_point start = Clock::now();
    scene_.BeginFrame();
    // Cameras drawing into textures go first, so the screen shows this frame's pictures.
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* camera : cameras) {
        if (camera->targetTexture()) RenderCamera(*camera);
    }
    if (drawing_) {
        EnsureScreenTarget();
        if (!screenApart_) Screen::SetResolution(width(), height());
        screen_->BindForDrawing();
        // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old
        // depths.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* camera : cameras) {
            if (!camera->targetTexture()) RenderCamera(*camera);
        }
    }
    // Starts the frame's submit time; Present adds the UI's share to it.
    cost_.submit = SecondsSince(start);
}

void GraphicsModule::DrawUi() {
    const UiModule* ui = UiModule::Current();
    if (!ui) return;
    screen_->BindForDrawing();
    const UiDrawList& list = ui->drawList();
    // A widget destroyed at the end of this frame may have taken its texture with it.
    if (destroyedThisFrame_.empty()) {
        lastDrawCalls_ += ui_.Draw(list, width(), height());
        return;
    }
    UiDrawList alive;
    for (const UiQuad& quad : list.quads()) {
        // Only addresses are compared here, as the texture itself may no longer exist.
        if (!destroyedThisFrame_.contains(quad.texture)) alive.Add(quad);
    }
    lastDrawCalls_ += ui_.Draw(alive, width(), height());
}

void GraphicsModule::OnFrameEnd() {
    if (drawing_) Present();
    // Cleared after Present, since DrawUi reads the set.
    destroyedThisFrame_.clear();
    if (window_->PumpEvents() && !screenApart_) Screen::SetResolution(width(), height());
    if (window_->closeRequested()) Application::Quit();
}

void GraphicsModule::Present() {
    Clock::time_point start = Clock::now();
    EnsureScreenTarget();
    // Sets the count afresh from the scene; DrawUi adds to it, so it must come second.
    lastDrawCalls_ = scene_.drawCalls();
    DrawUi();
    cost_.submit += SecondsSince(start);
    start = Clock::now();
    // Resolving waits until the UI is drawn, so the UI is part of the picture shown or read back.
    screen_->Resolve();
    if (!window_->offscreen()) {
        screen_->BlitToScreen(window_->drawableWidth(), window_->drawableHeight());
        window_->Swap();
    }
    cost_.present = SecondsSince(start);
    // Publishes the finished frame's cost and resets the running one to zero.
    lastCost_ = std::exchange(cost_, FrameCost{});
}

void GraphicsModule::RenderCamera(Camera& camera) {
    if (const auto& target = camera.targetTexture()) {
        GlRenderTarget& texture = textures_.Target(*target);
        scene_.Render(camera, texture);
        // Resolved at once, so cameras drawn after this one can sample the finished picture.
        texture.Resolve();
        return;
    }
    EnsureScreenTarget();
    scene_.Render(camera, *screen_);
}

bool GraphicsModule::ReadScreenBlock(int x, int y, int w, int h, std::span<Color32> out) {
    if (!screen_) return false;
    screen_->ReadColor(x, y, w, h, out);
    return true;
}

// Resizes `into` to the screen target before reading, so the pixel buffer fits; Apply follows once
// the pixels are in.
bool GraphicsModule::ReadScreen(Texture2D& into) {
    // A frame drawn straight into the window is gone once it is shown.
    if (!screen_ || screen_->window() || !into.Reinitialize(screen_->width(), screen_->height()))
        return false;
    screen_->ReadColor(0, 0, screen_->width(), screen_->height(), into.rawPixels());
    into.Apply();
    return true;
}

bool GraphicsModule::SaveScreenshot(const std::string& path) {
    Texture2D frame(1, 1, TextureFormat::RGB24, false);
    if (!ReadScreen(frame)) {
        Debug::LogError("Screenshot: no frame has been drawn yet");
        return false;
    }
    // The framebuffer's alpha is whatever drawing left there, so the pixels are made opaque before
    // encoding.
    for (Color32& c : frame.rawPixels()) c.a = 255;
    if (!WriteFileAtomically(path, frame.EncodeToPNG())) {
        Debug::LogError("Screenshot: could not write " + path);
        return false;
    }
    Debug::Log("Screenshot: " + path + " (" + std::to_string(frame.width()) + "x" +
               std::to_string(frame.height()) + ")");
    return true;
}

}  // namespace engine
