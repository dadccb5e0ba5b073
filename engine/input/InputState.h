#pragma once

#include <functional>
#include <set>
#include <span>
#include <vector>

#include "engine/input/ButtonTracker.h"
#include "engine/input/GamepadState.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchTracker.h"

namespace engine {

// Everything the player did, queued as it arrives and applied once per frame by BeginFrame.
// The queue side keeps its own view of which fingers are down, so a bad sequence (a second press
// of a finger that is down, a lift of one that is not) is refused where it enters, with a log line.
class InputState {
public:
    static constexpr int kMouseButtons = 3;
    // The finger the mouse plays when no real finger is down.
    static constexpr int kMouseFingerId = 0;

    InputState();

    void QueueKey(KeyCode key, bool down);
    void QueueMouseButton(int button, bool down);
    void QueueMouseMove(Vector2 position);
    void QueueTouchBegin(int fingerId, Vector2 position);
    void QueueTouchMove(int fingerId, Vector2 position);
    void QueueTouchEnd(int fingerId, Vector2 position);
    void QueueTouchCancel(int fingerId);
    // The lowest finger id not down at the queue side, for devices with their own finger ids.
    int FreeFingerId() const;
    bool fingerDown(int fingerId) const { return fingers_.contains(fingerId); }
    // The window lost focus: its key and button releases will never come.
    void QueueReleaseAll();
    // Any of the above, as one event.
    void Queue(const InputEvent& event);

    // What the devices (the window's events) hand in: heard by the listener, then queued,
    // unless the devices are muted (a recorded game plays in their place).
    using Listener = std::function<void(const InputEvent&)>;
    void QueueFromDevice(const InputEvent& event);
    void SetDeviceListener(Listener listener) { deviceListener_ = std::move(listener); }
    void SetDevicesMuted(bool muted) { devicesMuted_ = muted; }

    GamepadState& gamepad() { return gamepad_; }
    const GamepadState& gamepad() const { return gamepad_; }

    void BeginFrame();

    const ButtonTracker& keys() const { return keys_; }
    const ButtonTracker& mouseButtons() const { return mouse_; }
    Vector2 mousePosition() const { return mousePosition_; }
    std::span<const Touch> touches() const { return touches_.touches(); }

private:
    struct ButtonEvent {
        int index;  // -1 releases every button
        bool down;
    };
    static void ApplyButtons(ButtonTracker& tracker, std::vector<ButtonEvent>& events);
    bool ValidPosition(Vector2 position) const;
    void StartMouseFinger();
    void CancelMouseFinger();

    ButtonTracker keys_;
    ButtonTracker mouse_;
    TouchTracker touches_;
    GamepadState gamepad_;
    std::vector<ButtonEvent> keyEvents_;
    std::vector<ButtonEvent> mouseEvents_;
    Vector2 mousePosition_;
    Vector2 queuedMousePosition_;

    std::set<int> fingers_;  // real fingers down, as queued
    bool mouseFinger_ = false;
    Listener deviceListener_;
    bool devicesMuted_ = false;
};

}  // namespace engine
