/*
 * Runs a win from the first sound to the closed dialog, as a chain of delayed calls. showWin(true)
 * clears the old badges and schedules ShowWinDialog, which raises the rank, pays and saves the
 * coins and schedules the badge and coin animations. Config::RANK and Config::COINS therefore hold
 * the final values while the widgets still catch up, and Update rolls the shown total from
 * lastCoins to Config::COINS. showWin(false) cancels what is still waiting and passes a new
 * achievement on to the dialogs.
 */
#include "missions/WinGui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RankBadge.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "missions/CallTexts.h"
#include "missions/CanvasMission.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"
#include "missions/RankSprites.h"
#include "missions/ResultTrace.h"

namespace {

// Coin totals that unlock an achievement, one per win, the first still missing.
constexpr int achievementCoins[] = {1500, 4000, 7000, 8500, 10000};

// Widgets left unset are skipped, so the payment and the later steps run even in a dialog without
// them.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetBadge(engine::Image* image, int index) {
    if (image) image->SetSprite(RankSprites::Badge(index));
}

}  // namespace

void WinGui::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void WinGui::Play(engine::AudioSource* source) {
    if (source) source->Play();
}

void WinGui::HideBadgeGroups() {
    for (engine::GameObject* group : {animSameRank.get(), animNewRank.get(),
                                      animNewRankEffect.get(), goNextRank.get(), goCongrats.get()})
        SetActive(group, false);
}

void WinGui::showWin(bool yes) {
    if (yes) {
        SetEnabled(true);
        StepDrawCoins = 0;
        HideBadgeGroups();
        Play(audioWin.get());
        Invoke("ShowWinDialog", dialogDelay, &WinGui::ShowWinDialog);
        return;
    }
    SetEnabled(false);
    HideBadgeGroups();
    // Drops the badge and coin steps still waiting; a close before dialogDelay has passed drops
    // ShowWinDialog too, and with it the payment.
    CancelInvoke();
    SetActive(IASi6.get(), false);
    // Cleared once asked for, so a later close cannot celebrate the same award twice.
    if (HaveToShowAchievement && myDialogs) myDialogs->showAchievement();
    HaveToShowAchievement = false;
    if (myDialogs) myDialogs->showWin(false);
}

void WinGui::ShowWinDialog() {
    if (myDialogs) myDialogs->showWin(true);
    const OneRMission* call = Config::currentRMISSION.get();
    if (!call) engine::Debug::LogError("WinGui: a win without a call pays nothing");
    const int gain = call ? call->EarnCoin : 0;
    const int before = std::max(static_cast<int>(Config::RANK), 0);
    // Taken before Config::RANK changes: ShowRanks needs the old badge, and AnimateBadge has to
    // know whether the win crossed a step.
    const int oldStep = RankBadge::Step(before);
    Config::RANK = std::clamp(before + gain, 0, RankBadge::topRank);
    RankBadge::LogRank();
    ShowRanks(oldStep, RankBadge::Step(Config::RANK), gain);
    PayCoins(gain);
    ResultTrace::Win(call, gain);
    AnimateBadge(RankBadge::Step(Config::RANK) != oldStep);
    Invoke("ShowAddCoins", 1.5f, &WinGui::ShowAddCoins);
    AwardAchievement();
    PlaceCrossPromotion();
}

void WinGui::ShowRanks(int oldStep, int newStep, int gain) {
    const OneRMission* call = Config::currentRMISSION.get();
    // Badge numbers start one above the steps, so step 0 shows badge 1.
    SetBadge(imgYourRank.get(), oldStep + 1);
    if (call) SetText(txtType.get(), CallTexts::Pick(call->Titre911, call->Titre911CN));
    SetText(txtEarn.get(), "+" + Utils::FormatSpaceNumber(gain));
    SetBadge(imgNewRank.get(), newStep + 1);
    if (newStep + 1 < RankBadge::rankCount) {
        SetActive(goNextRank.get(), true);
        SetBadge(imgPreviousRank.get(), newStep + 1);
        SetBadge(imgNextRank.get(), newStep + 2);
        // Points up to the start of the next step: at step 2 that is 3 * pointsPerStep less the
        // rank just reached.
        const int missing = (newStep + 1) * RankBadge::pointsPerStep - Config::RANK;
        SetText(txtNextRank.get(), CallTexts::Pick("$", "金币") + std::to_string(missing));
    } else {
        SetActive(goCongrats.get(), true);
    }
}

void WinGui::PayCoins(int gain) {
    lastCoinsCount = 0.0f;
    // The total before the payment is kept as the fixed start of the roll, and the label shows it
    // until ShowAddCoins lets Update run.
    lastCoins = static_cast<float>(Config::COINS);
    Config::COINS = Utils::AddSaturated(Config::COINS, gain);
    SetText(totalCoins.get(), Utils::FormatSpaceNumber(static_cast<int>(lastCoins)));
    if (PoliceCity* dispatcher = Config::myPoliceDrift.get()) {
        if (dispatcher->myMissionUI) dispatcher->myMissionUI->RefreshTotalCoin();
    }
    // Stores the rank too, which ShowWinDialog has already raised, so one save covers both
    // rewards.
    PrefKeys::rank.Set(Config::RANK);
    PrefKeys::coins.Set(Config::COINS);
    engine::PlayerPrefs::Save();
}

void WinGui::AnimateBadge(bool stepChanged) {
    if (!stepChanged) {
        Invoke("ShowRank", 0.5f, &WinGui::ShowRank);
        return;
    }
    // The old badge stands still at once; the new one follows at 0.5 s and its effect at 1 s.
    if (animSameRank) {
        if (auto* still = animSameRank->GetComponent<engine::UiAnimation>())
            still->SetEnabled(false);
        animSameRank->SetActive(true);
    }
    Invoke("ShowNewRank", 0.5f, &WinGui::ShowNewRank);
    Invoke("ShowNewRankEffect", 1.0f, &WinGui::ShowNewRankEffect);
}

void WinGui::ShowRank() {
    Play(audioStar.get());
    if (!animSameRank) return;
    // An earlier win that changed the step may have switched this animation off, so it is switched
    // on again here.
    if (auto* pulse = animSameRank->GetComponent<engine::UiAnimation>()) pulse->SetEnabled(true);
    animSameRank->SetActive(true);
}

void WinGui::ShowNewRank() {
    Play(audioStar.get());
    SetActive(animNewRank.get(), true);
}

void WinGui::ShowNewRankEffect() {
    Play(audioRankUpEffect.get());
    SetActive(animNewRankEffect.get(), true);
}

void WinGui::ShowAddCoins() {
    Play(audioCoins.get());
    StepDrawCoins = 1;
    // Three bursts, at 0, 0.3 and 0.7 s from here, while the total rolls.
    AddCoins();
    Invoke("AddCoins", 0.3f, &WinGui::AddCoins);
    Invoke("AddCoins", 0.7f, &WinGui::AddCoins);
}

void WinGui::AddCoins() {
    if (AddCoinsObj && totalCoins) AddCoinsObj.Instantiate(totalCoins->transform());
}

void WinGui::Update() {
    if (StepDrawCoins != 1 || lastCoins >= static_cast<float>(Config::COINS)) return;
    lastCoinsCount += coinRollSpeed * engine::Time::deltaTime();
    // lastCoins stays put and only the share grows: from 1000 to 1300 coins, one second gives a
    // share of 0.55 and shows 1165. The roll ends after about 1.8 s on the exact total.
    float shown = engine::Mathf::Lerp(lastCoins, static_cast<float>(Config::COINS), lastCoinsCount);
    if (lastCoinsCount >= 1.0f) {
        shown = static_cast<float>(Config::COINS);
        StepDrawCoins = 0;
    }
    SetText(totalCoins.get(), Utils::FormatSpaceNumber(static_cast<int>(std::lround(shown))));
}

void WinGui::AwardAchievement() {
    HaveToShowAchievement = false;
    for (int n = 1; n <= static_cast<int>(std::size(achievementCoins)); ++n) {
        const std::string key = PrefKeys::Achievement(n);
        if (engine::PlayerPrefs::GetInt(key, 0) != 0) continue;
        // Tested against the total after this payment. With 5000 coins and no award yet, this win
        // gives the first (1500), a later win the second (4000), and the third waits for 7000.
        if (Config::COINS < achievementCoins[n - 1]) continue;
        engine::PlayerPrefs::SetInt(key, 1);
        engine::PlayerPrefs::Save();
        HaveToShowAchievement = true;
        return;
    }
}

// The cross-promotion picture sits at the dialog's lower left, in virtual units.
void WinGui::PlaceCrossPromotion() {
    DialogWidgets::PinAt(IASi6.get(), {0.0f, 0.0f}, {10.0f, 22.0f}, {250.0f, 250.0f});
}

void WinGui::OnClickRetryMission() {
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickRetryMission();
}
