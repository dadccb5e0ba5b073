#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The unlock-key reward: a closed hand that opens on one key at once, or on two after a
// rewarded video. The draw comes from the game's generator; without videos on offer it is
// always the one key.
class ShowReward : public engine::Behaviour {
public:
    static constexpr float revealSeconds = 1.0f;

    engine::Ref<engine::GameObject> ShowRewardPanel;
    engine::Ref<engine::GameObject> HandOpen;
    engine::Ref<engine::GameObject> HandClose;
    engine::Ref<engine::GameObject> TKtips;  // the prompt offering a video for two keys

    // Shows the panel with the closed hand (the menu's key button).
    void Open();
    void OpenReward();
    void TKVideoOpendYes();
    void TKVideoOpendNo();
    void close(int WaitTime);

private:
    void WatchForTwoKeys();
    void GiveKeys(int keys, const char* message);
    static void StoreKeys(int keys, const char* message);
    void Reveal();
    void CloseNow();
};
