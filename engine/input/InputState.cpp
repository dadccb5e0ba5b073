/*
 * Collects input as queued events and turns it into per-frame state when BeginFrame runs. Keys and
 * mouse buttons wait in two lists here, while touch and gamepad events go straight to the queues
 * of their own trackers. Finger bookkeeping changes at queue time, so a press and a lift arriving
 * within one frame are checked against each other before either is applied. Device input enters
 * through QueueFromDevice, which can be muted; a direct Queue call bypasses that gate.
 */
#include "engine/input/InputState.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

void RefuseFinger(const char* what, int fingerId) {
    Debug::LogWarning(std::string("Input: ") + what + " finger " + std::to_string(fingerId) +
                      ", ignored");
}

}  // namespace

InputState::InputState() : keys_(kKeys), mouse_(kMouseButtons) {}

void InputState::QueueKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) {
        Debug::LogWarning("Input: key event without a key, ignored");
        return;
    }
    keyEvents_.push_back({static_cast<int>(key), down});
}

void InputState::QueueMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) {
        Debug::LogWarning("Input: mouse button " + std::to_string(button) + " unknown, ignored");
        return;
    }
    mouseEvents_.push_back({button, down});
    // Past this point only the left button counts, as it alone plays the mouse finger.
    if (button != 0) return;
    // A click made while a real finger is down starts no mouse finger, and a repeated press does
    // not begin a second one.
    if (down && fingers_.empty() && !mouseFinger_) StartMouseFinger();
    // Button events carry no position, so the finger lifts at the last queued one. If a real
    // finger has already cancelled the mouse finger, the release adds no End.
    if (!down && mouseFinger_) {
        touches_.Queue({TouchTracker::Kind::End, kMouseFingerId, queuedMousePosition_});
        mouseFinger_ = false;
    }
}

void InputState::QueueMouseMove(Vector2 position) {
    if (!ValidPosition(position)) return;
    queuedMousePosition_ = position;
    if (mouseFinger_) touches_.Queue({TouchTracker::Kind::Move, kMouseFingerId, position});
}

void InputState::QueueTouchBegin(int fingerId, Vector2 position) {
    if (!ValidPosition(position)) return;
    if (fingerId < 0 || fingerDown(fingerId))
        return RefuseFinger("press of down or negative", fingerId);
    // A real finger takes over from the mouse, as on a touch screen with a mouse plugged in.
    if (mouseFinger_) CancelMouseFinger();
    fingers_.insert(fingerId);
    touches_.Queue({TouchTracker::Kind::Begin, fingerId, position});
}

void InputState::QueueTouchMove(int fingerId, Vector2 position) {
    if (!ValidPosition(position)) return;
    if (!fingerDown(fingerId)) return RefuseFinger("move of lifted", fingerId);
    touches_.Queue({TouchTracker::Kind::Move, fingerId, position});
}

void InputState::QueueTouchEnd(int fingerId, Vector2 position) {
    if (!ValidPosition(position)) return;
    if (!fingerDown(fingerId)) return RefuseFinger("lift of lifted", fingerId);
    fingers_.erase(fingerId);
    touches_.Queue({TouchTracker::Kind::End, fingerId, position});
}

void InputState::QueueTouchCancel(int fingerId) {
    if (!fingerDown(fingerId)) return RefuseFinger("cancel of lifted", fingerId);
    fingers_.erase(fingerId);
    touches_.Queue({TouchTracker::Kind::Cancel, fingerId, {}});
}

// With fingers 0, 1 and 3 down this gives 2. The mouse finger is not in the set, so 0 can be
// returned while the mouse plays it; QueueTouchBegin cancels the mouse finger before the real one
// begins.
int InputState::FreeFingerId() const {
    int id = 0;
    while (fingerDown(id)) ++id;
    return id;
}

// Queues the releases instead of applying them, so presses that arrived earlier in the frame are
// still seen first. Once the finger set is emptied, later moves and lifts of those fingers are
// refused until a new press.
void InputState::QueueReleaseAll() {
    keyEvents_.push_back({-1, false});
    mouseEvents_.push_back({-1, false});
    gamepad_.QueueReleaseAll();
    for (int fingerId : fingers_) touches_.Queue({TouchTracker::Kind::Cancel, fingerId, {}});
    fingers_.clear();
    if (mouseFinger_) CancelMouseFinger();
}

void InputState::Queue(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::Key: return QueueKey(static_cast<KeyCode>(e.code), e.down);
        case Kind::MouseMove: return QueueMouseMove(e.position);
        case Kind::MouseButton: return QueueMouseButton(e.code, e.down);
        case Kind::TouchBegin: return QueueTouchBegin(e.code, e.position);
        case Kind::TouchMove: return QueueTouchMove(e.code, e.position);
        case Kind::TouchEnd: return QueueTouchEnd(e.code, e.position);
        case Kind::TouchCancel: return QueueTouchCancel(e.code);
        case Kind::PadConnected: return gamepad_.QueueConnected(e.down);
        case Kind::PadButton: return gamepad_.QueueButton(static_cast<GamepadButton>(e.code), e.down);
        case Kind::PadAxis: return gamepad_.QueueAxis(static_cast<GamepadAxis>(e.code), e.value);
        case Kind::Focus:
            if (!e.down) QueueReleaseAll();
            return;
    }
}

// Muted events reach neither the listener nor the queue. The listener hears an event before it is
// checked, so it also gets ones that Queue then refuses.
void InputState::QueueFromDevice(const InputEvent& event) {
    if (devicesMuted_) return;
    if (deviceListener_) deviceListener_(event);
    Queue(event);
}

void InputState::BeginFrame() {
    ApplyButtons(keys_, keyEvents_);
    ApplyButtons(mouse_, mouseEvents_);
    mousePosition_ = queuedMousePosition_;
    touches_.BeginFrame();
    gamepad_.BeginFrame();
}

// Clears the edges even when no events are waiting, then replays the list in arrival order. W
// down, release all, W down becomes Press, ReleaseAll, Press, so the last press survives.
void InputState::ApplyButtons(ButtonTracker& tracker, std::vector<ButtonEvent>& events) {
    tracker.ClearEdges();
    for (const ButtonEvent& event : events) {
        if (event.index < 0) {
            tracker.ReleaseAll();
        } else if (event.down) {
            tracker.Press(event.index);
        } else {
            tracker.Release(event.index);
        }
    }
    events.clear();
}

// Turns away infinities as well as NaN.
bool InputState::ValidPosition(Vector2 position) const {
    if (std::isfinite(position.x) && std::isfinite(position.y)) return true;
    Debug::LogWarning("Input: pointer position is not a number, ignored");
    return false;
}

void InputState::StartMouseFinger() {
    touches_.Queue({TouchTracker::Kind::Begin, kMouseFingerId, queuedMousePosition_});
    mouseFinger_ = true;
}

void InputState::CancelMouseFinger() {
    touches_.Queue({TouchTracker::Kind::Cancel, kMouseFingerId, {}});
    mouseFinger_ = false;
}

}  // namespace engine
