#pragma once

#include "engine/core/RuntimeModule.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlInput.h"

namespace engine {

// Applies the input queued since the last frame at the start of each frame, before any game
// callback reads it. The newest module is the one Input talks to; a module going away hands
// back to the one before it, as nested test runtimes do.
class InputModule : public RuntimeModule {
public:
    struct Settings {
        // Start SDL's controller subsystem (windowed runs; headless runs have no event pump).
        bool sdlGamepads = false;
    };

    InputModule() : InputModule(Settings{}) {}
    explicit InputModule(Settings settings);
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;
    ~InputModule() override;

    static InputModule* current() { return current_; }

    void OnFrameBegin() override { state_.BeginFrame(); }

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }
    SdlInput& sdl() { return sdl_; }
    // While a modal view holds the input (see Input::SetHeld), game code reads it as idle.
    bool held() const { return held_; }
    void SetHeld(bool held) { held_ = held; }

private:
    static inline InputModule* current_ = nullptr;
    InputModule* previous_ = nullptr;
    InputState state_;
    SdlInput sdl_{state_};
    bool held_ = false;
};

}  // namespace engine
