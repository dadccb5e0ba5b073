#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/RuntimeModule.h"
#include "engine/ui/InputScript.h"

namespace engine {

// Plays an input script as the player's own pointer: the left mouse button, which the input
// layer turns into the first touch, so widgets, the immediate-mode GUI and the game's pointer
// code cannot tell it from a hand. Add it before the InputModule, so each frame's actions are
// queued before that frame's input is applied.
class InputScriptPlayer : public RuntimeModule {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    void OnFrameBegin() override;

private:
    void Play(const InputScript::Action& action);
    // A widget's centre in bottom-left pixels, or nothing (with a log line) when it is not on
    // screen.
    static std::optional<Vector2> Locate(const InputScript::Action& action);

    InputScript script_;
    std::size_t next_ = 0;
    std::optional<Vector2> pendingUp_;  // a tap's release, due in the next frame
};

}  // namespace engine
