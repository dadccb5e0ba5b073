/*
 * Plays a fixed list of taps and strokes on the garage as injected mouse input, one step at a
 * time. Start fills the list and Update, run every frame, works through it: Begin presses,
 * Continue drags a stroke onward, and the button is released in the update after the last move.
 * The position in the list, the running stroke and the pending release carry over between frames.
 */
#include "autoplay/GarageTour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Input;
using engine::Vector2;

// The car's flank in the middle of the paint view's screen.
constexpr Vector2 flankFrom{0.47f, 0.42f};
constexpr Vector2 flankTo{0.56f, 0.43f};

}  // namespace

// The wait runs after this tap, before the next step. The name must not be empty, since an empty
// one marks a stroke.
GarageTour::Step GarageTour::Tap(std::string widget, float wait) {
    Step step;
    step.widget = std::move(widget);
    step.wait = wait;
    return step;
}

// Takes places as shares of the screen. At least 1 frame is needed, because Continue divides by
// it; equal ends make a dab on the spot.
GarageTour::Step GarageTour::Stroke(Vector2 from, Vector2 to, int frames) {
    Step step;
    step.from = from;
    step.to = to;
    step.frames = frames;
    return step;
}

void GarageTour::Start() {
    steps_ = {
        Tap("btCoinReward", videoWait),
        Tap("btCoinReward", videoWait),
        Tap("btNext"),
        Tap("btUNLOCK"),
        Tap("btNext"),
        Tap("btUNLOCK"),
        Tap("btFreeUnlockCar", videoWait),
        Tap("btRandomCar", videoWait),
        Tap("btPrev"),
        Stroke({0.3f, 0.7f}, {0.5f, 0.68f}, 20),
        Tap("CustumTireBT", 1.0f),
        Tap("Tire1"),
        Tap("TireUnlockBT"),
        Tap("Tire2"),
        Tap("TireUnlockBT"),
        Tap("TireFreeUnlockBT", videoWait),
        Tap("CustumSmokeBT", 1.5f),
        Tap("Smoke1"),
        Tap("SmokeUnlockBT"),
        Tap("SmokeFreeUnlockBT", videoWait),
        Tap("CustumPaintBT", 1.5f),
        Stroke(flankFrom, flankTo, 12),
        Tap("flecheRight"),
        Stroke(flankTo, flankTo, 3),
        Tap("flecheRight"),
        Tap("Effect2"),
        Tap("flecheRight"),
        Stroke(flankFrom, flankFrom, 1),
        Tap("btUndo"),
        Tap("flecheLeft"),
        Tap("flecheLeft"),
        Tap("flecheLeft"),
        Stroke(flankTo, flankFrom, 8),
        Tap("btSavePaint", 1.0f),
        Tap("btPLAY"),
    };
}

// A share of 0.5 on a screen 1920 pixels wide is 960.
Vector2 GarageTour::OnScreen(Vector2 share) {
    return {share.x * static_cast<float>(engine::Screen::width()),
            share.y * static_cast<float>(engine::Screen::height())};
}

void GarageTour::Update() {
    // Released before anything else, so the old press has ended when a new step begins, even
    // within the same update.
    if (lift_) {
        Input::InjectMouseMove(*lift_);
        Input::InjectMouseButtonUp(0);
        lift_.reset();
    }
    if (strokeFrame_ >= 0) {
        Continue();
        return;
    }
    if (next_ >= steps_.size()) return;
    wait_ -= engine::Time::unscaledDeltaTime();
    if (wait_ > 0.0f) return;
    const Step& step = steps_[next_];
    wait_ = step.wait;
    Begin(step);
    // A tap, found or skipped, is finished here. A stroke keeps its place in the list until
    // Continue has reached its end.
    if (strokeFrame_ < 0) ++next_;
}

void GarageTour::Begin(const Step& step) {
    if (step.widget.empty()) {
        Input::InjectMouseMove(OnScreen(step.from));
        Input::InjectMouseButtonDown(0);
        strokeFrame_ = 0;
        return;
    }
    engine::GameObject* widget = engine::GameObject::Find(step.widget);
    const engine::RectTransform* rect = widget ? engine::RectTransform::Find(widget) : nullptr;
    // A widget that is not there is logged and passed over, so the tour goes on; its wait still
    // applies.
    if (!rect || !widget->activeInHierarchy()) {
        engine::Debug::LogWarning("garage tour: no \"" + step.widget + "\" on screen; skipped");
        return;
    }
    const Vector2 at = rect->screenRect().center();
    Input::InjectMouseMove(at);
    Input::InjectMouseButtonDown(0);
    lift_ = at;
}

void GarageTour::Continue() {
    const Step& step = steps_[next_];
    ++strokeFrame_;
    // Runs from 1/frames to exactly 1, so the stroke ends on its target: 20 frames from 0.3 to 0.5
    // move 0.01 each.
    const float t = static_cast<float>(strokeFrame_) / static_cast<float>(step.frames);
    const Vector2 at = OnScreen(Vector2::Lerp(step.from, step.to, t));
    Input::InjectMouseMove(at);
    if (strokeFrame_ < step.frames) return;
    lift_ = at;
    strokeFrame_ = -1;
    ++next_;
}
