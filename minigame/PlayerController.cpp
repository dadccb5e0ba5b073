/*
 * Reads the held buttons each frame and turns them into a walking direction for the knight and a
 * motor speed for the sword. Start parks both with the controls off; RespawnPlayer and
 * GoToCheckPoint bring the knight back into play. Wherever he is placed, FollowKnight comes after,
 * because the sword takes its position from him.
 */
#include "minigame/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "minigame/BlackSmith.h"
#include "minigame/CameraController.h"
#include "minigame/CheckPointItem.h"
#include "minigame/ControlUI.h"
#include "minigame/Dragon.h"
#include "minigame/MainMgr.h"
#include "minigame/MainUI.h"
#include "minigame/MiniGameTexts.h"
#include "minigame/PlayerActor.h"
#include "minigame/StageMgr.h"
#include "minigame/Sword.h"
#include "minigame/TransitionItem.h"

void PlayerController::Awake() {
    // A second controller destroys its own object and leaves Instance to the first.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

// The knight waits at the start, controls off, with the camera on him.
void PlayerController::Start() {
    if (CameraController::Instance && player)
        CameraController::Instance->follow_Target = player->transform();
    ResetPlayer(false);
    SetUseControl(false);
}

void PlayerController::Update() {
    TraceKnight();
    if (!useControl_ || !control) return;
    // Both buttons held cancel out, -1 + 1 = 0, and the sword's two buttons do the same below.
    const float dir = (control->MoveLeft ? -1.0f : 0.0f) + (control->MoveRight ? 1.0f : 0.0f);
    if (player) player->Move(dir);
    const float motor =
        (control->SwordLeft ? -sword_Torque : 0.0f) + (control->SwordRight ? sword_Torque : 0.0f);
    if (sword) sword->SetMotorSpeed(motor);
}

void PlayerController::TraceKnight() {
    if (!MainMgr::Instance || !MainMgr::Instance->CompareState(MainMgr::MAIN_STATE::GAME)) {
        traceTimer_ = 0.0f;
        return;
    }
    traceTimer_ += engine::Time::deltaTime();
    if (traceTimer_ + 1e-4f < traceInterval || !player) return;
    // Subtracting the interval instead of zeroing keeps the remainder: a line written at 5.02
    // seconds leaves 0.02 towards the next.
    traceTimer_ -= traceInterval;
    const engine::Vector3 at = player->transform()->position();
    engine::Trace::Emit("mgKnight").Float("x", at.x).Float("y", at.y);
}

void PlayerController::SetUseControl(bool use) {
    useControl_ = use;
    if (MainUI::Instance) MainUI::Instance->Show_Controls(use);
    if (use) return;
    if (control) control->ResetControls();
    if (sword) sword->SetMotorSpeed(0.0f);
    if (player) player->Move(0.0f);
}

engine::Vector3 PlayerController::StartPosition() const {
    return checkPoint_Start ? checkPoint_Start->Position() : transform()->position();
}

void PlayerController::RespawnPlayer() {
    SetUseControl(true);
    if (player) player->Init(StartPosition());
    if (sword) sword->FollowKnight();
    if (Dragon::Instance) Dragon::Instance->Hide_Dialog();
}

void PlayerController::ResetPlayer(bool newGame) {
    checkPoint_Curr = nullptr;
    // The length is settled first, but the sword is moved only once the knight has been parked.
    if (sword) sword->Reset(newGame);
    if (player) player->Reset(StartPosition());
    if (sword) sword->FollowKnight();
    if (BlackSmith::Instance) BlackSmith::Instance->Show_Dialog(MiniGameTexts::Get("minigame.smith.cave"));
}

bool PlayerController::Busy() const {
    const bool ending = StageMgr::Instance && StageMgr::Instance->stage_Completed;
    const TransitionItem* fade = MainUI::Instance ? MainUI::Instance->transition : nullptr;
    // A missing fade counts as busy, which is why GoToCheckPoint can use the transition without
    // testing it again.
    return ending || !fade || fade->running();
}

void PlayerController::ReturnToCheckPoint() {
    GoToCheckPoint(checkPoint_Curr ? checkPoint_Curr->Position() : StartPosition());
}

bool PlayerController::GoToCheckPoint(const engine::Vector3& pos) {
    if (Busy()) return false;
    SetUseControl(false);
    // The knight is moved in the first callback and gets his controls back in the second. The
    // position is captured by value, since the callbacks may run after the caller's reference has
    // gone.
    MainUI::Instance->transition->Show(
        [this, pos] {
            if (player) player->Init(pos);
            if (sword) sword->FollowKnight();
        },
        [this] { SetUseControl(true); });
    return true;
}

void PlayerController::SetCheckPoint(CheckPointItem* item) {
    if (item && item != checkPoint_Curr.get()) checkPoint_Curr = item;
    // The manager is told on each call with an item, even when that checkpoint is already the
    // current one.
    if (item && MainMgr::Instance) MainMgr::Instance->Set_CheckPoint(item);
}
