/*
 * Replays a parsed script by injecting mouse events at the start of each frame. OnFrameBegin first
 * finishes a tap from an earlier frame, then plays the actions whose time has come, in order. Play
 * finds the target only at that moment, so a widget that has moved is hit where it is now.
 */
#include "engine/ui/InputScriptPlayer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

// The move comes first so that the button goes down at the target and not at the pointer's
// previous place.
void Press(Vector2 at) {
    Input::InjectMouseMove(at);
    Input::InjectMouseButtonDown(0);
}

void Release(Vector2 at) {
    Input::InjectMouseMove(at);
    Input::InjectMouseButtonUp(0);
}

}  // namespace

void InputScriptPlayer::OnFrameBegin() {
    // Releasing before anything new is played keeps the old tap's release from ending a press made
    // in this frame.
    if (pendingUp_) {
        Release(*pendingUp_);
        pendingUp_.reset();
    }
    // The small margin absorbs rounding in the clock: an action at 1.5 still plays when the time
    // reads 1.4999999999.
    const double now = Time::unscaledTimeAsDouble() + 1e-9;
    const auto& actions = script_.actions();
    while (next_ < actions.size() && actions[next_].t <= now) Play(actions[next_++]);
}

void InputScriptPlayer::Play(const InputScript::Action& action) {
    const std::optional<Vector2> at = Locate(action);
    // The action is dropped, not retried, as next_ has already moved past it.
    if (!at) return;
    using Kind = InputScript::Action::Kind;
    switch (action.kind) {
        case Kind::Tap:
            Press(*at);
            pendingUp_ = at;
            break;
        case Kind::Down:
            Press(*at);
            break;
        case Kind::Move:
            Input::InjectMouseMove(*at);
            break;
        case Kind::Up:
            Release(*at);
            break;
    }
}

// Looks for an explicit point first, then a canvas object by name, then an immediate-mode button
// by style.
std::optional<Vector2> InputScriptPlayer::Locate(const InputScript::Action& action) {
    if (action.point) return action.point;
    const std::string& name = action.widget;
    const std::string when = " at " + Trace::FormatNumber(action.t) + " s; skipped";
    if (const GameObject* object = GameObject::Find(name)) {
        if (!object->activeInHierarchy()) {
            Debug::LogWarning("input: widget \"" + name + "\" is hidden" + when);
            // A hidden object ends the search, even if a GUI button has a style of the same name.
            return std::nullopt;
        }
        // An object without a RectTransform has no screen rectangle, so the search goes on to the
        // GUI buttons.
        if (const RectTransform* rect = RectTransform::Find(object))
            return rect->screenRect().center();
    }
    if (const UiModule* ui = UiModule::Current()) {
        if (const GuiControlRecord* button = ui->FindGuiButtonByStyle(name)) {
            // The GUI measures from the top left, the pointer from the bottom left.
            const Vector2 topLeft = button->screenRect.center();
            // On a screen 720 high, a centre 20 from the top becomes y = 700.
            return Vector2(topLeft.x, static_cast<float>(Screen::height()) - topLeft.y);
        }
    }
    Debug::LogWarning("input: no widget \"" + name + "\" on screen" + when);
    return std::nullopt;
}

}  // namespace engine
