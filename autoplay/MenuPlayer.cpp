/*
 * Leaves each menu page by pressing one named button after a random delay. Reward panels get the
 * frame first, and the page is handled only when they leave it free. A page change drops the plan
 * and restarts the wait, so a choice made on one page does not carry over to the next.
 */
#include "autoplay/MenuPlayer.h"

#include "autoplay/Autoplay.h"
#include "autoplay/MiniGameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "garage/Menu46.h"

void MenuPlayer::Start() {
    menu_ = engine::GameObject::FindObjectOfType<Menu46>();
}

void MenuPlayer::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    sinceLook_ += dt;
    const bool look = sinceLook_ >= 1.0f;
    if (look) sinceLook_ = 0.0f;
    hands_.Update();
    if (panels_.Act(hands_, dt, true, look) || !menu_) return;
    const std::string& page = menu_->StepDraw;
    if (page != seenPage_) {
        seenPage_ = page;
        plan_.clear();
        waited_ = 0.0f;
        reaction_ = engine::Random::Range(0.6f, 2.5f);
    }
    if (page == "Menu") {
        OnMenu(dt);
    } else if (page == "Option") {
        Dwell("btOptionBack", dt);
    } else if (page == "About") {
        Dwell("btAboutBack", dt);
    } else if (page == "Quit") {
        Dwell("btQuitNo", dt);
    } else if (page == "Loading") {
        PressWhenReady("BtGo", dt);
    }
}

void MenuPlayer::OnMenu(float dt) {
    // Set again each frame until enough visits are made, so it overrides an earlier plan.
    if (Autoplay::options().miniGame && MiniGameDriver::visits() < miniGameVisits)
        plan_ = "btMiniGame";
    if (plan_.empty()) {
        const float draw = engine::Random::value();
        // The bounds add up to 0.12, 0.24 and 0.39: a draw of 0.30 gives btKeys, 0.50 gives
        // btPlay.
        plan_ = draw < visitShare            ? "btOption"
                : draw < 2.0f * visitShare   ? "btAbout"
                : draw < 2.0f * visitShare + keysShare ? "btKeys"
                                             : "btPlay";
    }
    if (PressWhenReady(plan_.c_str(), dt)) plan_ = "btPlay";
}

void MenuPlayer::Dwell(const char* back, float dt) {
    PressWhenReady(back, dt);
}

bool MenuPlayer::PressWhenReady(const char* button, float dt) {
    waited_ += dt;
    if (waited_ < reaction_) return false;
    // A failed press keeps the time waited, so the next call tries again at once.
    if (!hands_.Press(PlayerHands::Visible(button))) return false;
    waited_ = 0.0f;
    reaction_ = engine::Random::Range(0.6f, 2.5f);
    return true;
}
