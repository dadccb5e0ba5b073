/*
 * Produces one random input at a time, a touch, a key or the caller's press, with random gaps
 * between. Update either runs down the current hold or counts down to the next Start, never both
 * in one call. Touches and keys share holding_, and Release ends whichever is down.
 */
#include "autoplay/RandomInputs.h"

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Random;

// The drive keys twice over, so they come up more often than the rest of the keyboard.
constexpr KeyCode favourites[] = {KeyCode::UpArrow,    KeyCode::DownArrow, KeyCode::LeftArrow,
                                  KeyCode::RightArrow, KeyCode::W,         KeyCode::A,
                                  KeyCode::S,          KeyCode::D,         KeyCode::Space};

KeyCode RandomKey() {
    if (Random::value() < 0.7f)
        return favourites[Random::Range(0, static_cast<int>(std::size(favourites)))];
    return static_cast<KeyCode>(Random::Range(1, static_cast<int>(KeyCode::Count)));
}

}  // namespace

engine::Vector2 RandomInputs::RandomPoint() const {
    return {Random::Range(0.0f, static_cast<float>(engine::Screen::width())),
            Random::Range(0.0f, static_cast<float>(engine::Screen::height()))};
}

void RandomInputs::Update(float dt, std::span<const engine::Rect> holds,
                          const std::function<void()>& press) {
    if (holding_ > 0.0f) {
        holding_ -= dt;
        if (dragging_) {
            touchAt_ = touchAt_ +
                       engine::Vector2{Random::Range(-25.0f, 25.0f), Random::Range(-25.0f, 25.0f)};
            Input::InjectTouchMove(finger, touchAt_);
        }
        if (holding_ <= 0.0f) Release();
        return;
    }
    // The gap runs only while nothing is held. A gap of 1 s drawn along with a 2 s hold puts the
    // next input about 3 s after this one began.
    untilNext_ -= dt;
    if (untilNext_ > 0.0f) return;
    untilNext_ = Random::Range(minGap, maxGap);
    Start(holds, press);
}

void RandomInputs::Start(std::span<const engine::Rect> holds, const std::function<void()>& press) {
    // One draw picks the kind: 45% touches, 45% keys and 10% the screen's own button.
    const float pick = Random::value();
    if (pick < 0.45f) {
        Touch(pick, holds);
    } else if (pick < 0.9f) {
        key_ = RandomKey();
        holding_ = Random::Range(0.05f, 2.0f);
        Input::InjectKeyDown(key_);
    } else {
        press();
    }
}

// A hold button is held longer than a tap lasts, and now and then slid off before it is let go.
void RandomInputs::Touch(float pick, std::span<const engine::Rect> holds) {
    touching_ = true;
    // `pick` is already below 0.45 here, so reusing it makes 0.1 / 0.45, about 22% of the touches,
    // drags without a second draw.
    dragging_ = pick < 0.1f;
    if (!holds.empty() && Random::value() < spotShare) {
        const engine::Rect& spot = holds[Random::Range(0, static_cast<int>(holds.size()))];
        // Keeping to the middle 80% of the button each way keeps the finger off its edges.
        touchAt_ = {spot.x + spot.width * Random::Range(0.1f, 0.9f),
                    spot.y + spot.height * Random::Range(0.1f, 0.9f)};
        holding_ = Random::Range(0.1f, 2.5f);
    } else {
        touchAt_ = RandomPoint();
        holding_ = dragging_ ? Random::Range(0.2f, 1.5f) : Random::Range(0.03f, 0.3f);
    }
    Input::InjectTouchBegin(finger, touchAt_);
}

void RandomInputs::Release() {
    // The touch ends where the last drag step left it. With nothing down both guards skip, so
    // Release may be called at any time.
    if (touching_) Input::InjectTouchEnd(finger, touchAt_);
    if (key_ != KeyCode::None) Input::InjectKeyUp(key_);
    touching_ = dragging_ = false;
    key_ = KeyCode::None;
    holding_ = 0.0f;
}
