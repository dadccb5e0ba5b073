#pragma once

#include <string>

#include "autoplay/PlayerHands.h"
#include "autoplay/RewardPanelPlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Menu46;

// Plays the main menu as a player does: now and then looks at the options or the about page or
// takes the unlock-key panel, then presses Play, waits out the loading and presses Go. It takes
// or closes the reward panels that come up, and never quits.
class MenuPlayer : public engine::Behaviour {
public:
    static constexpr float visitShare = 0.12f;  // of the menu's visits, for options and for about
    static constexpr float keysShare = 0.15f;   // of the visits: the key panel first
    static constexpr int miniGameVisits = 2;    // with --autoplay-minigame

    void Start() override;
    void Update() override;

private:
    void OnMenu(float dt);
    void Dwell(const char* back, float dt);
    bool PressWhenReady(const char* button, float dt);

    engine::Ref<Menu46> menu_;
    PlayerHands hands_;
    RewardPanelPlayer panels_;
    std::string plan_;  // the button the menu's page is left by
    std::string seenPage_;
    float waited_ = 0.0f;
    float reaction_ = 0.0f;
    float sinceLook_ = 1.0f;
};
