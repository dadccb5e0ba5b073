#include "autoplay/RewardPanelPlayer.h"

#include "channel/VideoPlayback.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "services/FreeGetReward.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

bool RewardPanelPlayer::Ready(const std::string& what, float dt) {
    if (waitingFor_ != what) {
        waitingFor_ = what;
        waited_ = 0.0f;
        reaction_ = engine::Random::Range(0.5f, 1.6f);
    }
    waited_ += dt;
    if (waited_ < reaction_) return false;
    waitingFor_.clear();
    return true;
}

bool RewardPanelPlayer::Act(PlayerHands& hands, float dt, bool offers, bool look) {
    if (look) {
        for (Panel* panel : {&coins_, &car_})
            if (!panel->object) panel->object = engine::GameObject::Find(panel->name);
        if (!keys_) keys_ = engine::GameObject::Find("ShowRewardPanel");
    }
    if (Video(hands, dt, offers)) return true;
    if (Offer(coins_, hands, dt, offers)) return true;
    // Without a random-car offer in the game the car panel can only be closed.
    if (Offer(car_, hands, dt, offers && FreeGetReward::randomCarOffer)) return true;
    return Keys(hands, dt, offers);
}

bool RewardPanelPlayer::Video(PlayerHands& hands, float dt, bool offers) {
    if (!channel::VideoPlayback::playing()) {
        videoDecided_ = false;
        return false;
    }
    if (!videoDecided_) {
        videoDecided_ = true;
        closeVideo_ = offers && engine::Random::value() < closeVideoShare;
    }
    if (closeVideo_ && Ready("VideoClose", dt)) hands.Press(PlayerHands::Visible("VideoClose"));
    return true;
}

// An offer is taken at most once per opening of its panel; then the panel is closed.
bool RewardPanelPlayer::Offer(Panel& panel, PlayerHands& hands, float dt, bool offers) {
    if (!Shown(panel.object)) {
        panel.decided = false;
        return false;
    }
    if (!panel.decided) {
        panel.decided = true;
        panel.take_ = offers && engine::Random::value() < takeShare;
    }
    const char* button = panel.take_ ? panel.take : panel.close;
    if (Ready(button, dt) && hands.Press(PlayerHands::Visible(button))) panel.take_ = false;
    return true;
}

// The key panel closes by itself once the keys are shown; after a video closed early it stays
// open and is closed by hand.
bool RewardPanelPlayer::Keys(PlayerHands& hands, float dt, bool offers) {
    if (!Shown(keys_)) {
        keysAnswer_ = nullptr;
        keysAnswered_ = false;
        keysOpen_ = 0.0f;
        return false;
    }
    keysOpen_ += dt;
    if (keysAnswered_) {
        if (keysOpen_ > stuckSeconds && Ready("btKeysClose", dt))
            hands.Press(PlayerHands::Visible("btKeysClose"));
        return true;
    }
    if (!keysAnswer_) {
        const float draw = engine::Random::value();
        keysAnswer_ = !offers || draw < 0.5f ? "btHand" : draw < 0.75f ? "btKeysYes" : "btKeysNo";
    }
    if (Ready(keysAnswer_, dt)) {
        // The video prompt shows only while videos are offered.
        engine::Button* button = PlayerHands::Visible(keysAnswer_);
        if (!button) button = PlayerHands::Visible("btHand");
        keysAnswered_ = hands.Press(button);
        keysOpen_ = 0.0f;
    }
    return true;
}
