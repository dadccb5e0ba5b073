/*
 * Switches the views and popups, mostly through the transition, and turns button names into calls
 * on the manager, the knight or the stage. One view and at most one popup is active at a time,
 * because both setters walk their whole array and compare each index with the enum value. The menu
 * view and two of the popups also report a state number to the shared Constant object.
 */
#include "minigame/MainUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Text.h"
#include "minigame/DataMgr.h"
#include "minigame/MainMgr.h"
#include "minigame/MiniGameTexts.h"
#include "minigame/PlayerController.h"
#include "minigame/SoundMgr.h"
#include "minigame/StageMgr.h"
#include "minigame/Sword.h"
#include "minigame/TransitionItem.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"

void MainUI::Awake() {
    Instance = this;
}

void MainUI::Init() {
    if (transition) transition->Hide(nullptr);
    Show_View(MAIN_VIEW::MENU);
    Show_Popup(MAIN_POPUP::NONE);
}

void MainUI::Show_View(MAIN_VIEW v) {
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The enum value doubles as the array index, so views must be filled in the order of
        // MAIN_VIEW.
        if (views[i]) views[i]->SetActive(static_cast<int>(i) == static_cast<int>(v));
    }
    if (v == MAIN_VIEW::MENU) Change_State(1);
}

void MainUI::Show_Popup(MAIN_POPUP p) {
    popup_ = p;
    for (std::size_t i = 0; i < popups.size(); ++i) {
        // NONE is 3, one past the last index of the three popups, so it matches no entry and
        // switches them all off.
        if (popups[i]) popups[i]->SetActive(static_cast<int>(i) == static_cast<int>(p));
    }
    if (p == MAIN_POPUP::RESULT) Change_State(3);
    if (p == MAIN_POPUP::TRANSFER) Change_State(4);
}

void MainUI::Show_MenuView(std::function<void()> callback) {
    // Without a transition the view stays as it is and the callback is dropped, along with the
    // resets MainMgr put in it.
    if (!transition) return;
    transition->Show(
        [this, callback = std::move(callback)] {
            Show_View(MAIN_VIEW::MENU);
            Show_Popup(MAIN_POPUP::NONE);
            if (callback) callback();
        },
        nullptr);
}

void MainUI::Show_GameView() {
    if (!transition) return;
    transition->Show(
        [this] {
            Show_View(MAIN_VIEW::GAME);
            Show_Popup(MAIN_POPUP::NONE);
        },
        nullptr);
}

void MainUI::Show_ResultView() {
    if (!transition) return;
    // The view is left alone, so the result popup lies over the game view.
    transition->Show([this] { Show_Popup(MAIN_POPUP::RESULT); }, nullptr);
}

void MainUI::Update_Infos() {
    // With no controller or no sword the text shows length 1.
    const Sword* sword = PlayerController::Instance ? PlayerController::Instance->sword : nullptr;
    if (text_Length) text_Length->SetText(MiniGameTexts::SwordLength(sword ? sword->length : 1));
}

void MainUI::Change_State(int state) {
    if (Constant::instance) Constant::instance->changeState(state);
}

void MainUI::Play_Sound() {
    if (SoundMgr::Instance) SoundMgr::Instance->Play_OneShot(SoundMgr::Clips::CLICK);
}

void MainUI::LoadMenuScene() {
    engine::SceneManager::LoadScene(menuScene);
}

void MainUI::Show_Controls(bool show) {
    if (controls) controls->SetActive(show);
}

void MainUI::Button_Clicked(const std::string& name) {
    Play_Sound();
    engine::Trace::Emit("mgButton").Str("name", name);
    MainMgr* main = MainMgr::Instance.get();
    // The names must match those given in MainUIBuilder. A name not listed here still clicks and
    // is traced, but has no other effect.
    if (name == "Start") {
        if (main) main->Game_Play();
    } else if (name == "NewGame") {
        if (main) main->Game_New();
    } else if (name == "Home") {
        if (main) main->Game_Menu();
    } else if (name == "Reset") {
        if (PlayerController::Instance) PlayerController::Instance->ReturnToCheckPoint();
    } else if (name == "Transfer") {
        Transfer();
    } else if (name == "TransferCancel") {
        Show_Popup(MAIN_POPUP::NONE);
    } else if (name == "TransferReward") {
        TransferReward();
    }
}

// No video is offered during a stage end: the skip it would pay for is refused then.
void MainUI::Transfer() {
    if (StageMgr::Instance && StageMgr::Instance->stage_Completed) return;
    Show_Popup(MAIN_POPUP::TRANSFER);
}

void MainUI::TransferReward() {
    // The popup stays up until the callback runs. It captures nothing and looks the objects up at
    // that moment, since the scene may have changed by then.
    RewardedOffer::Request(RewardedOffer::mgSkip, [] {
        if (Instance) Instance->Show_Popup(MAIN_POPUP::NONE);
        if (StageMgr::Instance) StageMgr::Instance->Next_CheckPoint();
    });
}
