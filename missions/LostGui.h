#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine
class ManageDialog;

// The loss dialog ("LostBox"): a second after a loss it takes a share of the call's reward off
// the rank (never coins) and tells why the mission failed; retry, abort or go home.
class LostGui : public engine::Behaviour {
public:
    static constexpr float dialogDelay = 1.0f;  // s after the loss

    float COEF_LOST_RANK = 0.7f;  // share of the reward a lost mission costs in rank points

    engine::Ref<engine::AudioSource> audioLost;
    engine::Ref<engine::Text> textFailedExplication;
    engine::Ref<engine::Text> textLostPoint;
    engine::Ref<engine::Image> imgYourRank;
    engine::Ref<engine::GameObject> IASi6;
    engine::Ref<ManageDialog> myDialogs;

    void Awake() override;

    void showLost(bool yes);
    void ShowLostDialog();
    // The rank points a lost call paying `reward` costs: the share rounded to the nearest whole
    // number, a half to the even one.
    int LostPoints(int reward) const;

    void onClickRetry();
    void onClickAbort();
    void onClickHome();

private:
    void TakeRank();
    void PlaceCrossPromotion();
};
