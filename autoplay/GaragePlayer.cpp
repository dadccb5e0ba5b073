/*
 * Updates the hands, lets the reward panels act, and counts down to leaving only in frames the
 * panels do not claim.
 */
#include "autoplay/GaragePlayer.h"

#include "autoplay/Autoplay.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

void GaragePlayer::Awake() {
    untilLeave_ = engine::Random::Range(minLook, maxLook);
}

void GaragePlayer::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    sinceLook_ += dt;
    const bool look = sinceLook_ >= 1.0f;
    if (look) sinceLook_ = 0.0f;
    hands_.Update();
    if (panels_.Act(hands_, dt, Autoplay::options().fromMenu, look)) return;
    untilLeave_ -= dt;
    if (untilLeave_ > 0.0f) return;
    engine::Button* play = PlayerHands::Visible("btPLAY");
    // Restarts the countdown after a successful press; otherwise the next free frame tries again.
    if (hands_.Press(play ? play : PlayerHands::Visible("btBack"))) untilLeave_ = maxLook;
}
