#pragma once

#include <string>

#include "autoplay/PlayerHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The reward panels that may come up over any scene (free coins, a free car, unlock keys) and
// the channel's video card. A player who takes offers now and then watches a video for one,
// sometimes closes a video before its end, and closes every panel; one who does not just closes
// them. Every choice is drawn from the game's seeded generator.
class RewardPanelPlayer {
public:
    static constexpr float takeShare = 0.6f;        // of the panels with an offer
    static constexpr float closeVideoShare = 0.2f;  // of the videos
    static constexpr float stuckSeconds = 3.0f;     // a key panel still open after its answer

    // True while a panel or a video covers the screen. `offers`: take offers at all. `look`:
    // look the widgets up again (they are found by name, which costs a walk of the scene).
    bool Act(PlayerHands& hands, float dt, bool offers, bool look);

private:
    struct Panel {
        const char* name;
        const char* take;
        const char* close;
        engine::Ref<engine::GameObject> object;
        bool decided = false;
        bool take_ = false;
    };

    bool Video(PlayerHands& hands, float dt, bool offers);
    bool Offer(Panel& panel, PlayerHands& hands, float dt, bool offers);
    bool Keys(PlayerHands& hands, float dt, bool offers);
    bool Ready(const std::string& what, float dt);

    Panel coins_{"FreeGetCoinPanel", "btGetCoin", "btCoinClose", {}};
    Panel car_{"FreeGetCarPanel", "btGetCar", "btCarClose", {}};
    engine::Ref<engine::GameObject> keys_;
    const char* keysAnswer_ = nullptr;
    bool keysAnswered_ = false;
    float keysOpen_ = 0.0f;
    bool videoDecided_ = false;
    bool closeVideo_ = false;
    std::string waitingFor_;
    float waited_ = 0.0f;
    float reaction_ = 0.0f;
};
