/*
 * Moves the mini-game between menu, play and result by telling the interface, the stage and the
 * knight what to do. These are reached through references that are tested first, so a step whose
 * target is absent is skipped. Going back to the menu and starting anew hand their resets to the
 * interface as a callback, which it runs once it has switched to the menu view.
 */
#include "minigame/MainMgr.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "minigame/CameraController.h"
#include "minigame/CheckPointItem.h"
#include "minigame/DataMgr.h"
#include "minigame/Dragon.h"
#include "minigame/MainUI.h"
#include "minigame/PlayerController.h"
#include "minigame/SoundMgr.h"
#include "minigame/StageMgr.h"

void MainMgr::Awake() {
    // A second manager destroys itself and returns before the load, so the stage scene is not
    // added twice.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::LoadScene(stageScene, engine::LoadSceneMode::Additive);
}

void MainMgr::Start() {
    if (mainUI) mainUI->Init();
    SetState(MAIN_STATE::MENU);
    if (SoundMgr::Instance) SoundMgr::Instance->Play_Bgm(SoundMgr::Clips::BGM);
}

const char* MainMgr::StateName(MAIN_STATE s) {
    switch (s) {
        case MAIN_STATE::NONE: return "NONE";
        case MAIN_STATE::MENU: return "MENU";
        case MAIN_STATE::GAME: return "GAME";
        case MAIN_STATE::RESULT: return "RESULT";
    }
    return "NONE";
}

void MainMgr::SetState(MAIN_STATE s) {
    // Setting the state it already has emits no trace.
    if (state == s) return;
    state = s;
    engine::Trace::Emit("mgState").Str("state", StateName(s));
}

// Leaving the stage stops a stage end that is still running (left alone it would respawn the
// knight with the controls on behind the menu and move on a stage) and a result still to come.
void MainMgr::Game_Menu() {
    SetState(MAIN_STATE::MENU);
    StopAllCoroutines();
    if (StageMgr::Instance) StageMgr::Instance->Stop_StageEnd();
    if (PlayerController::Instance) PlayerController::Instance->SetUseControl(false);
    if (!mainUI) return;
    mainUI->Show_MenuView([] {
        if (StageMgr::Instance) StageMgr::Instance->Reset(false);
        if (PlayerController::Instance) PlayerController::Instance->ResetPlayer(false);
    });
}

void MainMgr::Game_Play() {
    if (mainUI) mainUI->Show_GameView();
    SetState(MAIN_STATE::GAME);
    if (PlayerController::Instance) PlayerController::Instance->RespawnPlayer();
}

void MainMgr::Game_New() {
    // The state stays NONE while the menu view shows after a new game, until Game_Play or
    // Game_Menu sets it.
    SetState(MAIN_STATE::NONE);
    StopAllCoroutines();
    if (StageMgr::Instance) StageMgr::Instance->Stop_StageEnd();
    if (!mainUI) return;
    mainUI->Show_MenuView([] {
        // Set ahead of the resets below, so that whatever reads the stage number during them finds
        // 1.
        DataMgr::GameStage = 1;
        if (Dragon::Instance) Dragon::Instance->Reset();
        if (PlayerController::Instance) {
            PlayerController::Instance->ResetPlayer(true);
            PlayerController::Instance->SetUseControl(false);
        }
        if (StageMgr::Instance) StageMgr::Instance->Reset(false);
    });
}

void MainMgr::Game_Over() {
    // Without this, a repeated call would shake the camera again and start a second ResultLater.
    if (state == MAIN_STATE::RESULT) return;
    engine::Debug::Log("游戏通关");
    SetState(MAIN_STATE::RESULT);
    if (CameraController::Instance) CameraController::Instance->Shake(1.0f, 0.25f, false);
    StartCoroutine(ResultLater());
}

engine::Coroutine MainMgr::ResultLater() {
    // Game_Menu and Game_New can still cancel the result during this second, through
    // StopAllCoroutines.
    co_await engine::WaitForSeconds{1.0f};
    if (mainUI) mainUI->Show_ResultView();
}

void MainMgr::Set_CheckPoint(CheckPointItem* item) {
    checkPoint_Curr = item;
}
