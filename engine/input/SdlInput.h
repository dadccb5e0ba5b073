#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputState;

// Translates SDL events into queued input: keys by scan code, mouse and touch coordinates into
// bottom-left pixels of engine::Screen, SDL's large finger ids into small reusable ones, and the
// first open game controller into the gamepad.
class SdlInput {
public:
    explicit SdlInput(InputState& state) : state_(state) {}
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // Starts SDL's controller subsystem; controllers then arrive as device-added events.
    bool OpenGamepads();
    void Handle(const SDL_Event& event);

private:
    void HandleKey(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(std::int32_t instanceId);
    void HandleWindow(const SDL_Event& event);
    void Deliver(const InputEvent& event);
    float WindowScale(std::uint32_t windowId, bool vertical) const;

    InputState& state_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> our finger id
    std::vector<_SDL_GameController*> controllers_;
    std::int32_t activeController_ = -1;
    bool subsystemStarted_ = false;
};

}  // namespace engine
