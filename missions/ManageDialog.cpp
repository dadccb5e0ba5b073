/*
 * Opens and closes the city's dialogs on one shared canvas and hides the free-driving HUD while
 * one is up. The five dialog functions hand their root to Show, which switches the other dialogs
 * off; opening the pause, result or mission-list dialog then reports a state number through
 * Constant, while the loading panel reports none. The achievement runs beside this on a delayed
 * call, which raises a flag and creates its object.
 */
#include "missions/ManageDialog.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "services/Constant.h"
#include "services/FreeGetReward.h"

namespace {

// The channel's state numbers for the dialogs.
constexpr int statePause = 9;
constexpr int stateResult = 3;
constexpr int stateMissions = 11;

}  // namespace

void ManageDialog::Awake() {
    if (!CanvasDrift) CanvasDrift = engine::GameObject::Find("CanvasDrift");
    if (CanvasDrift) CanvasDrift->SetActive(true);
    FitToScreen();
}

// Dialogs are laid out in the virtual screen's units, as every other measure of the game.
void ManageDialog::FitToScreen() {
    if (auto* canvas = Canvas ? Canvas->GetComponent<engine::Canvas>() : nullptr)
        canvas->SetScaleFactor(Config::WidthRatio);
}

ManageDialog* ManageDialog::Find() {
    engine::GameObject* manager = engine::GameObject::Find("GuiManager");
    return manager ? manager->GetComponent<ManageDialog>() : nullptr;
}

void ManageDialog::Show(engine::GameObject* root, bool yes) {
    // Scaled again at each opening, so a Config::WidthRatio changed since Awake takes effect.
    if (yes) FitToScreen();
    if (Canvas) Canvas->SetActive(yes);
    for (engine::GameObject* dialog :
         {PauseUI.get(), WinUI.get(), LostUI.get(), LoadingMission.get(), MissionsUI.get()}) {
        // The others go off on closing too, so showWin(false) also closes a pause dialog that
        // happens to be open.
        if (dialog && dialog != root) dialog->SetActive(false);
    }
    // With no root the canvas and the HUD still switch, so opening an unset dialog gives an empty
    // canvas.
    if (root) {
        root->SetActive(yes);
    } else {
        engine::Debug::LogWarning("ManageDialog: a dialog root is not set");
    }
    if (CanvasDrift) CanvasDrift->SetActive(!yes);
}

void ManageDialog::showPause(bool yes) {
    Show(PauseUI.get(), yes);
    if (yes) ReportState(statePause);
}

void ManageDialog::showLoadingMission(bool yes) {
    Show(LoadingMission.get(), yes);
}

void ManageDialog::showWin(bool yes) {
    Show(WinUI.get(), yes);
    if (yes) ShowResult();
}

void ManageDialog::showLost(bool yes) {
    Show(LostUI.get(), yes);
    if (yes) ShowResult();
}

// A result also brings the free-coin offer a second later.
void ManageDialog::ShowResult() {
    ReportState(stateResult);
    if (FreeGetReward* offers = FreeGetReward::Instance.get()) offers->FreeGetCoin();
}

void ManageDialog::showMissions(bool yes) {
    Show(MissionsUI.get(), yes);
    if (yes) ReportState(stateMissions);
}

void ManageDialog::showAchievement() {
    Invoke("ShowAchievmentNow", achievementDelay, &ManageDialog::ShowAchievmentNow);
}

void ManageDialog::ShowAchievmentNow() {
    activeAchievement = true;
    // Without the celebration nothing would ever hand the camera drag back.
    if (!engine::Resources::Instantiate("Achievement")) activeAchievement = false;
}

void ManageDialog::hideAchievment() {
    activeAchievement = false;
}

void ManageDialog::ReportState(int state) {
    // Without a Constant instance the report is dropped and the dialog still works.
    if (Constant* channel = Constant::instance.get()) channel->changeState(state);
}
