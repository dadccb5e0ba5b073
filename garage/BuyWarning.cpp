/*
 * Repeats a swell on a timer: Play resets the clip clock, Update scales the button from it, and
 * Stop restores the size that Start recorded.
 */
#include "garage/BuyWarning.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BuyWarning::Start() {
    rest_ = transform()->localScale();
    InvokeRepeating(clipName, firstDelay, Hz, &BuyWarning::Play);
}

void BuyWarning::Play() {
    playing_ = true;
    clipTime_ = 0.0f;
}

void BuyWarning::Update() {
    if (!playing_) return;
    clipTime_ += engine::Time::deltaTime() * speed;
    if (clipTime_ >= clipSeconds) {
        Stop();
        return;
    }
    // Half a sine wave: scale 1 at both ends and 1.15 at the middle. At speed 1.5 the 0.6 s clip
    // lasts 0.4 s.
    const float s = 1.0f + swell * std::sin(std::numbers::pi_v<float> * clipTime_ / clipSeconds);
    transform()->SetLocalScale(rest_ * s);
}

// A button hidden in the middle of a swell comes back at its own size.
void BuyWarning::OnDisable() {
    if (playing_) Stop();
}

void BuyWarning::Stop() {
    playing_ = false;
    transform()->SetLocalScale(rest_);
}
