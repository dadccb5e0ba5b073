/*
 * Collects controller changes in a queue and applies them in arrival order in BeginFrame, so
 * buttons and axes stay fixed between two such calls. The Queue methods check and clamp axis
 * values on entry, while Apply decides whether a change counts, depending on the connection at
 * that point in the queue. Axis values are stored raw, and the dead zone is worked out on each
 * read.
 */
#include "engine/input/GamepadState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
// A dead zone of 1 would divide by zero in the rescale and leave the stick dead anyway.
constexpr float kMaxDeadZone = 0.95f;

}  // namespace

GamepadState::GamepadState() : buttons_(kButtons) {}

void GamepadState::QueueConnected(bool connected) {
    // A change carries on/off as 1 or 0 in the same float that holds axis values.
    pending_.push_back({Kind::Connected, 0, connected ? 1.0f : 0.0f});
}

void GamepadState::QueueButton(GamepadButton button, bool down) {
    pending_.push_back({Kind::Button, static_cast<int>(button), down ? 1.0f : 0.0f});
}

void GamepadState::QueueAxis(GamepadAxis axis, float value) {
    // Count is the size of raw_, so as an index it would write past the end. Buttons need no such
    // check, because ButtonTracker ignores indices out of range.
    if (axis == GamepadAxis::Count) {
        Debug::LogWarning("Input: gamepad axis event without an axis, ignored");
        return;
    }
    // Has to come before the clamp, which would let a NaN through.
    if (!std::isfinite(value)) {
        Debug::LogWarning("Input: gamepad axis value is not a number, read as 0");
        value = 0.0f;
    }
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    pending_.push_back({Kind::Axis, static_cast<int>(axis), value});
}

void GamepadState::QueueReleaseAll() {
    pending_.push_back({Kind::ReleaseAll, 0, 0.0f});
}

void GamepadState::BeginFrame() {
    // Old edges go first, so those set by the changes below last until the next BeginFrame.
    buttons_.ClearEdges();
    for (const Change& change : pending_) Apply(change);
    pending_.clear();
}

void GamepadState::Apply(const Change& change) {
    switch (change.kind) {
        case Kind::Connected:
            connected_ = change.value != 0.0f;
            // A pad pulled out mid-press must not leave the car accelerating.
            if (!connected_) {
                // Gives an up edge to each button still held, so the game sees an ordinary
                // release.
                buttons_.ReleaseAll();
                raw_.fill(0.0f);
            }
            break;
        case Kind::Button:
            if (!connected_) {
                Debug::LogWarning("Input: gamepad button with no gamepad connected, ignored");
                break;
            }
            if (change.value != 0.0f) {
                buttons_.Press(change.index);
            } else {
                buttons_.Release(change.index);
            }
            break;
        case Kind::Axis:
            if (!connected_) {
                Debug::LogWarning("Input: gamepad axis with no gamepad connected, ignored");
                break;
            }
            raw_[change.index] = change.value;
            break;
        case Kind::ReleaseAll:
            // Axes keep their last values here, unlike on a disconnect.
            buttons_.ReleaseAll();
            break;
    }
}

float GamepadState::Axis(GamepadAxis axis) const {
    switch (axis) {
        case GamepadAxis::LeftX:
            return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY, false);
        case GamepadAxis::LeftY:
            return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY, true);
        case GamepadAxis::RightX:
            return Stick(GamepadAxis::RightX, GamepadAxis::RightY, false);
        case GamepadAxis::RightY:
            return Stick(GamepadAxis::RightX, GamepadAxis::RightY, true);
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger:
            return Trigger(axis);
        case GamepadAxis::Count:
            break;
    }
    return 0.0f;
}

// Radial, so a diagonal push is not cut to one axis; rescaled, so output starts at 0 just past
// the dead zone instead of jumping to its edge.
float GamepadState::Stick(GamepadAxis x, GamepadAxis y, bool wantY) const {
    const float vx = raw_[static_cast<int>(x)];
    const float vy = raw_[static_cast<int>(y)];
    const float length = std::sqrt(vx * vx + vy * vy);
    // With a dead zone of 0 this also catches a centred stick, which would otherwise divide by
    // zero below.
    if (length <= deadZone_) return 0.0f;
    // With a dead zone of 0.2, a push to (0.6, 0) gives 0.4 / 0.8 = 0.5. The min holds a corner
    // push of (1, 1) to length 1, about 0.71 per axis.
    const float scale = std::min(1.0f, (length - deadZone_) / (1.0f - deadZone_)) / length;
    return (wantY ? vy : vx) * scale;
}

float GamepadState::Trigger(GamepadAxis axis) const {
    const float v = raw_[static_cast<int>(axis)];
    // The same rescale as for sticks: at a dead zone of 0.2, a pull of 0.6 reads 0.5.
    return v <= deadZone_ ? 0.0f : (v - deadZone_) / (1.0f - deadZone_);
}

void GamepadState::SetDeadZone(float deadZone) {
    if (!std::isfinite(deadZone) || deadZone < 0.0f || deadZone > kMaxDeadZone) {
        Debug::LogWarning("Input: gamepad dead zone " + std::to_string(deadZone) +
                          " is outside 0..0.95, clamped");
        // Clamping cannot repair a NaN, so values that are not finite fall back to the default
        // 0.2.
        deadZone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, kMaxDeadZone) : 0.2f;
    }
    deadZone_ = deadZone;
}

}  // namespace engine
