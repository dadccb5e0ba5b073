/*
 * Turns the arm to the angle of the current pose: CrossFade notes the starting angle and sets
 * fade_ to 0, Update brings it to 1 and then rests.
 */
#include "garage/ManAnimMenu.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void ManAnimMenu::Awake() {
    if (Utils::nbRandom(4) == 1) StartCoroutine(PhoneCall());
}

engine::Coroutine ManAnimMenu::PhoneCall() {
    co_await engine::WaitForSeconds{phoneAt};
    CrossFade("phonelong", fadeSeconds);
    co_await engine::WaitForSeconds{waitingAt - phoneAt};
    CrossFade("waiting", fadeSeconds);
}

float ManAnimMenu::ArmAngle(const std::string& pose) {
    return pose == "phonelong" ? -150.0f : 0.0f;  // the hand at the ear, or hanging
}

void ManAnimMenu::CrossFade(const std::string& pose, float seconds) {
    from_ = arm ? arm->localEulerAngles().x : 0.0f;
    state = pose;
    fade_ = 0.0f;
    // The lower limit keeps Update from dividing by zero when a fade of 0 s is asked for.
    fadeTime_ = std::max(seconds, 1e-3f);
}

void ManAnimMenu::Update() {
    if (!arm || fade_ >= 1.0f) return;
    fade_ = std::min(1.0f, fade_ + engine::Time::deltaTime() / fadeTime_);
    // LerpAngle takes the shorter way round, so an angle read back as 210 instead of -150 gives
    // the same turn.
    const float angle = engine::Mathf::LerpAngle(from_, ArmAngle(state), fade_);
    arm->SetLocalEulerAngles({angle, 0.0f, 0.0f});
}
