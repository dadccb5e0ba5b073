#include "missions/LostGui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RankBadge.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/UIActive.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/RankSprites.h"
#include "missions/ResultTrace.h"

void LostGui::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void LostGui::showLost(bool yes) {
    if (yes) {
        if (audioLost) audioLost->Play();
        Invoke("ShowLostDialog", dialogDelay, &LostGui::ShowLostDialog);
        return;
    }
    if (myDialogs) myDialogs->showLost(false);
    if (IASi6) IASi6->SetActive(false);
}

void LostGui::ShowLostDialog() {
    if (myDialogs) myDialogs->showLost(true);
    if (Config::MissionStep != Config::mstepNone) {
        TakeRank();
    } else {
        if (textLostPoint) textLostPoint->SetText("");
        ResultTrace::Lose(nullptr, 0);
    }
    if (imgYourRank) imgYourRank->SetSprite(RankSprites::ForRank(Config::RANK));
    if (!Config::failedExplication.empty() && textFailedExplication)
        textFailedExplication->SetText(Config::failedExplication);
    Config::failedExplication.clear();
    PlaceCrossPromotion();
}

int LostGui::LostPoints(int reward) const {
    // The share is a decimal (0.7) that a binary float cannot hold exactly; snapping the product
    // to a ten-thousandth first keeps 0.7 x 805 a true half, which then goes to the even 564.
    const double share = std::round(static_cast<double>(COEF_LOST_RANK) * reward * 1e4) / 1e4;
    return static_cast<int>(std::nearbyint(share));
}

void LostGui::TakeRank() {
    const OneRMission* call = Config::currentRMISSION.get();
    const int reward = call ? call->EarnCoin : 0;
    const int points = LostPoints(reward);
    Config::RANK = std::clamp(Config::RANK - points, -1, RankBadge::topRank);
    PrefKeys::rank.Set(Config::RANK);
    engine::PlayerPrefs::Save();
    if (textLostPoint) textLostPoint->SetText("-" + std::to_string(points));
    RankBadge::LogRank();
    ResultTrace::Lose(call, reward);
}

// Lower left corner at (10, H - 262), upper right at (260, H - 12), in virtual units from the
// screen's lower left: a square in the upper left of the screen.
void LostGui::PlaceCrossPromotion() {
    DialogWidgets::PinAt(IASi6.get(), {0.0f, 1.0f}, {10.0f, -262.0f}, {250.0f, 250.0f});
}

void LostGui::onClickRetry() {
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickLostEndRetry();
}

void LostGui::onClickAbort() {
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickLostEndAbort();
}

void LostGui::onClickHome() {
    UIActive::SaveBeforeLeaving();
    engine::SceneManager::LoadScene("Menu");
}
