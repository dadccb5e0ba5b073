#pragma once

#include "autoplay/PlayerHands.h"
#include "autoplay/RewardPanelPlayer.h"
#include "engine/core/Behaviour.h"

// Visits the garage as a player back from the city does: looks at the cars for a moment, takes
// or closes the reward panels that come up, then drives off with Play (through the menu's
// loading panel) or, when the shown car is locked, goes back to the menu.
class GaragePlayer : public engine::Behaviour {
public:
    static constexpr float minLook = 1.5f;  // s in the garage
    static constexpr float maxLook = 4.0f;

    void Awake() override;
    void Update() override;

private:
    PlayerHands hands_;
    RewardPanelPlayer panels_;
    float untilLeave_ = 0.0f;
    float sinceLook_ = 1.0f;
};
