#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine
class ManageDialog;

// The win dialog ("WinBox"): pays the call's reward into coins and rank a second after the win,
// shows the old and new badges with their animation, rolls the coin total up and may award one
// achievement. Enabled only while the dialog is up, for the coin roll.
class WinGui : public engine::Behaviour {
public:
    static constexpr float dialogDelay = 1.0f;     // s after the win
    static constexpr float coinRollSpeed = 0.55f;  // share of the gain per second

    engine::Ref<engine::AudioSource> audioWin;
    engine::Ref<engine::AudioSource> audioStar;
    engine::Ref<engine::AudioSource> audioCoins;
    engine::Ref<engine::AudioSource> audioRankUpEffect;
    engine::Ref<engine::Text> txtType;
    engine::Ref<engine::Text> txtEarn;
    engine::Ref<engine::Text> txtNextRank;
    engine::Ref<engine::Text> totalCoins;
    engine::Ref<engine::GameObject> animSameRank;
    engine::Ref<engine::GameObject> animNewRank;
    engine::Ref<engine::GameObject> animNewRankEffect;
    engine::Ref<engine::GameObject> goNextRank;
    engine::Ref<engine::GameObject> goCongrats;
    engine::Prefab AddCoinsObj;  // the coin burst, made under `totalCoins`
    engine::Ref<engine::Image> imgYourRank;
    engine::Ref<engine::Image> imgNewRank;
    engine::Ref<engine::Image> imgPreviousRank;
    engine::Ref<engine::Image> imgNextRank;
    engine::Ref<engine::GameObject> IASi6;
    engine::Ref<ManageDialog> myDialogs;

    int StepDrawCoins = 0;  // 1 while the coin total rolls
    float lastCoins = 0.0f;
    float lastCoinsCount = 0.0f;
    bool HaveToShowAchievement = false;

    void Awake() override;
    void Update() override;

    void showWin(bool yes);
    void ShowWinDialog();
    void OnClickRetryMission();

private:
    void HideBadgeGroups();
    void ShowRanks(int oldStep, int newStep, int gain);
    void PayCoins(int gain);
    void AnimateBadge(bool stepChanged);
    void ShowRank();
    void ShowNewRank();
    void ShowNewRankEffect();
    void ShowAddCoins();
    void AddCoins();
    void AwardAchievement();
    void PlaceCrossPromotion();
    static void Play(engine::AudioSource* source);
};
