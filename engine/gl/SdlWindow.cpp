/*
 * Opens an SDL window with an OpenGL context, tracks its drawable size and fullscreen state, and
 * passes SDL's events on to listeners. Create runs in a fixed order: video driver, video
 * subsystem, GL attributes, window, context; a failure on the way yields null. PumpEvents then
 * empties the event queue, letting HandleOwnEvent see each event before the listeners do, and
 * re-reads the drawable size once at the end. The object owns both the window and the context, and
 * its destructor gives them back together with the video subsystem.
 */
#include "engine/gl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Without a display server SDL would try Wayland first and print warnings before falling back;
// go straight to the EGL offscreen driver instead.
void ChooseDriver() {
    // A driver named in the environment stays in force, even with no display.
    if (std::getenv("SDL_VIDEODRIVER")) return;
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// SDL reads these attributes while it creates the window and the context, so they must be set
// before SDL_CreateWindow; set later, they would not shape this window.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const GraphicsOptions& options) {
    ChooseDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning(std::string("Graphics: no display (") + SDL_GetError() +
                          "), running without a window");
        // No SdlWindow exists yet, so its destructor does not run and no SDL_QuitSubSystem follows
        // the failed init.
        return nullptr;
    }
    // From here on an early return destroys this object, which balances the SDL_InitSubSystem
    // above and frees whatever was made so far.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A hidden window is not fitted to the display, so a screenshot may be larger than the screen;
    // its size is only kept at 1 or more.
    const WindowPlacement place = options.offscreen
                                      ? WindowPlacement{0, 0, std::max(options.width, 1),
                                                        std::max(options.height, 1), true}
                                      : OnScreen(options);
    window->window_ = SDL_CreateWindow(
        options.title.c_str(), place.centred ? SDL_WINDOWPOS_CENTERED : place.x,
        place.centred ? SDL_WINDOWPOS_CENTERED : place.y, place.width, place.height, flags);
    // Kept for a start in fullscreen, when windowedPlacement has no windowed position to ask SDL
    // for.
    window->beforeFullscreen_ = place;
    if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
    // The context stays null if the window failed, so one test covers both. The version (33 means
    // 3.3) can only be asked once a context is current, hence the order of the two conditions.
    if (!window->context_ || epoxy_gl_version() < 33) {
        Debug::LogWarning(std::string("Graphics: no OpenGL 3.3 core context (") + SDL_GetError() +
                          "), running without a window");
        return nullptr;
    }
    // Acts on the current context, so it has to follow its creation.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    window->offscreen_ = options.offscreen;
    window->fullscreen_ = options.fullscreen && !options.offscreen;
    window->RefreshDrawableSize();
    Debug::Log(std::string("Graphics: ") + SDL_GetCurrentVideoDriver() + ", " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
               std::to_string(window->drawableWidth_) + "x" +
               std::to_string(window->drawableHeight_));
    return window;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was created for; either may be null after a failed
    // Create.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Keeps both sides at 1 or more, so a reported 0x0 is stored as 1x1 and callers can divide by the
// size.
void SdlWindow::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    drawableWidth_ = std::max(drawableWidth_, 1);
    drawableHeight_ = std::max(drawableHeight_, 1);
}

// The first display's usable area (without panels and docks), as the window manager has it.
WindowPlacement SdlWindow::OnScreen(const GraphicsOptions& options) {
    const WindowPlacement wanted{options.x, options.y, options.width, options.height,
                                 options.centred};
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) return wanted;
    return wanted.FittedTo(area.x, area.y, area.w, area.h);
}

// While fullscreen or offscreen this returns the stored placement, since the live window's bounds
// would not be the windowed ones.
WindowPlacement SdlWindow::windowedPlacement() const {
    if (fullscreen_ || offscreen_) return beforeFullscreen_;
    WindowPlacement now;
    now.centred = false;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    return now;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (offscreen_ || fullscreen == fullscreen_) return;
    // Must come before the switch: windowedPlacement reads the live window only while fullscreen_
    // is still false.
    if (fullscreen) beforeFullscreen_ = windowedPlacement();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Graphics: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

// Returns true only for a size event, not for a close or F11; a fullscreen switch is noticed
// through the size event it causes.
bool SdlWindow::HandleOwnEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        SetFullscreen(!fullscreen_);
    } else if (event.type == SDL_WINDOWEVENT &&
               (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        return true;
    }
    return false;
}

bool SdlWindow::PumpEvents() {
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The call stands left of ||, so it still runs for events that come after a resize.
        resized = HandleOwnEvent(event) || resized;
        // A listener must not add or remove listeners from inside this call, as changing the
        // vector would invalidate the loop's iterators.
        for (const auto& [id, listener] : listeners_) listener(event);
    }
    if (resized) {
        const int w = drawableWidth_, h = drawableHeight_;
        RefreshDrawableSize();
        // Several resize events in one pump count once, and a resize that ends at the same pixel
        // size reports false.
        return w != drawableWidth_ || h != drawableHeight_;
    }
    return false;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

int SdlWindow::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SdlWindow::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
