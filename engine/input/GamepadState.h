#pragma once

#include <array>
#include <vector>

#include "engine/input/ButtonTracker.h"
#include "engine/input/Gamepad.h"

namespace engine {

// The first connected controller: its buttons with their edges, and its axes through the dead
// zone. Changes are queued and applied in order at the start of a frame.
class GamepadState {
public:
    GamepadState();

    void QueueConnected(bool connected);
    void QueueButton(GamepadButton button, bool down);
    void QueueAxis(GamepadAxis axis, float value);
    // Buttons held when the window lost focus would never see their release.
    void QueueReleaseAll();
    void BeginFrame();

    bool connected() const { return connected_; }
    const ButtonTracker& buttons() const { return buttons_; }
    float Axis(GamepadAxis axis) const;
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone);

private:
    enum class Kind { Connected, Button, Axis, ReleaseAll };
    struct Change {
        Kind kind;
        int index;
        float value;
    };
    void Apply(const Change& change);
    float Stick(GamepadAxis x, GamepadAxis y, bool wantY) const;
    float Trigger(GamepadAxis axis) const;

    ButtonTracker buttons_;
    std::array<float, static_cast<int>(GamepadAxis::Count)> raw_{};
    std::vector<Change> pending_;
    float deadZone_ = 0.2f;
    bool connected_ = false;
};

}  // namespace engine
