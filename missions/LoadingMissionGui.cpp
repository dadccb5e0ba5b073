/*
 * Opens and closes the briefing of the current call. Opening fills the texts, shows BtLoading in
 * place of BtGo and enables the component, so the next Update swaps the two buttons and disables
 * it again. Go is handed on to ManageMission.
 */
#include "missions/LoadingMissionGui.h"

#include <string>

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"
#include "missions/RankSprites.h"

namespace {

constexpr float testModeLoading = 999.0f;

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void LoadingMissionGui::Awake() {
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void LoadingMissionGui::showLoadingMission(bool yes, int) {
    if (myDialogs) myDialogs->showLoadingMission(yes);
    // A player who muted the game stays muted once the briefing closes.
    engine::AudioListener::SetPause(yes || Config::muteAll);
    // Closing ends here: the dialog and the sound are already handled, and the rest only prepares
    // a newly opened briefing.
    if (!yes) return;
    if (UILoadingMission) UILoadingMission->SetActive(true);
    if (Rank) Rank->SetSprite(RankSprites::ForRank(Config::RANK));
    FillBriefing();
    const PoliceCity* dispatcher = Config::myPoliceDrift.get();
    countLoading = dispatcher && dispatcher->IsDebug ? testModeLoading : 0.0f;
    if (BtGo) BtGo->SetActive(false);
    if (BtLoading) BtLoading->SetActive(true);
    SetEnabled(true);
}

// Without a current call the texts keep what they held before.
void LoadingMissionGui::FillBriefing() {
    const OneRMission* call = Config::currentRMISSION.get();
    if (!call) {
        engine::Debug::LogError("LoadingMissionGui: no call to brief");
        return;
    }
    SetText(NameMission.get(), CallTexts::Pick(call->Titre911, call->Titre911CN));
    SetText(Reward.get(), std::to_string(call->EarnCoin));
    SetText(Message1.get(), CallTexts::Pick(call->Message911, call->Message911CN));
    // Used twice: alone as the second message, and after the default objective, joined by a dash.
    const std::string second = CallTexts::Pick(call->SecondObjectif, call->SecondObjectifCN);
    SetText(Message2.get(), second);
    SetText(Objective.get(),
            CallTexts::Pick(call->DefaultObjectif, call->DefaultObjectifCN) + " - " + second);
}

void LoadingMissionGui::Update() {
    if (BtGo) BtGo->SetActive(true);
    if (BtLoading) BtLoading->SetActive(false);
    // Switching itself off makes the swap happen once per opening; showLoadingMission enables it
    // again.
    SetEnabled(false);
}

void LoadingMissionGui::onClickGo() {
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickLaunchMission();
}
