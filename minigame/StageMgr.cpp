/*
 * Lays out the course for a stage number and runs the sequence that ends a stage. Set_Stage shows
 * the pieces, moves the dragon's room behind them and sets the camera bounds. Begin_StageEnd
 * starts a coroutine that hands over to the fade, whose first callback respawns the knight and
 * lays out the next stage. Meanwhile stage_Completed blocks a second start and, through
 * PlayerController, moves to a checkpoint.
 */
#include "minigame/StageMgr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "minigame/CameraController.h"
#include "minigame/CheckPointItem.h"
#include "minigame/DataMgr.h"
#include "minigame/Dragon.h"
#include "minigame/MainMgr.h"
#include "minigame/MainUI.h"
#include "minigame/PlayerController.h"
#include "minigame/Sword.h"
#include "minigame/SwordTrigger.h"
#include "minigame/TransitionItem.h"

using engine::Vector3;

namespace {

// The rig keeps the course's ground at the bottom of the view and stops short of the room's
// back wall.
constexpr float viewLeft = 8.0f;
constexpr float roomView = 14.0f;
constexpr float lowestRig = 4.0f;
constexpr float highestRig = 14.0f;

}  // namespace

void StageMgr::Awake() {
    Instance = this;
}

void StageMgr::Start() {
    Set_Stage(DataMgr::GameStage);
}

void StageMgr::Set_Stage(int stageNum) {
    // At least 1 even without pieces, because clamp needs an upper bound that is not below the
    // lower one.
    const int count = std::max(1, static_cast<int>(stages.size()));
    activeStage = std::clamp(stageNum, 1, count);
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        if (!stages[i]) continue;
        stages[i]->SetActive(i < activeStage);
        // For stage 2 the pieces stand at x 0 and 30, and the room follows at 60.
        if (i < activeStage) stages[i]->transform()->SetPosition({pieceLength * i, 0.0f, 0.0f});
    }
    if (DragonRoom) DragonRoom->transform()->SetPosition({pieceLength * activeStage, 0.0f, 0.0f});
    if (MainUI::Instance) MainUI::Instance->Update_Infos();
    if (Dragon::Instance) {
        Dragon::Instance->Set_EyeScale(1);
        Dragon::Instance->ArmFrom(activeStage);
    }
    SetCameraBounds();
    DataMgr::StageBegun(activeStage);
    const Sword* sword = PlayerController::Instance ? PlayerController::Instance->sword : nullptr;
    engine::Trace::Emit("mgStage").Int("stage", activeStage).Int("sword", sword ? sword->length : 1);
}

void StageMgr::SetCameraBounds() const {
    CameraController* rig = CameraController::Instance.get();
    if (!rig) return;
    rig->minBounds = {viewLeft, lowestRig, 0.0f};
    // For stage 2 the right limit is 30 * 2 + 14 = 74, which is 14 units into the room.
    rig->maxBounds = {pieceLength * activeStage + roomView, highestRig, 0.0f};
}

void StageMgr::Reset(bool) {
    Set_Stage(DataMgr::GameStage);
    for (CheckPointItem* point : checkPoints) {
        if (point) point->Reset();
    }
}

void StageMgr::Next_Stage() {
    DataMgr::GameStage = DataMgr::ClampStage(DataMgr::GameStage + 1);
    Set_Stage(DataMgr::GameStage);
}

// Gives -1 both for null and for an item that is not in the list.
int StageMgr::Get_CheckPointIndex(const CheckPointItem* item) const {
    if (!item) return -1;
    const auto found = std::find(checkPoints.begin(), checkPoints.end(), item);
    return found == checkPoints.end() ? -1 : static_cast<int>(found - checkPoints.begin());
}

void StageMgr::Next_CheckPoint() {
    PlayerController* player = PlayerController::Instance.get();
    if (!player) return;
    const int i = Get_CheckPointIndex(player->checkPoint_Curr.get());
    // Without a current checkpoint the index is -1, so the skip goes to the dragon, not to the
    // first checkpoint. The same happens after the last one, or when the next is not alive.
    const bool next = i >= 0 && i + 1 < static_cast<int>(checkPoints.size()) &&
                      checkPoints[i + 1] && checkPoints[i + 1]->Alive();
    Vector3 to;
    if (next) {
        to = checkPoints[i + 1]->Position();
    } else if (Dragon::Instance) {
        to = Dragon::Instance->transform()->position() + Vector3(0.0f, aboveDragon, 0.0f);
    } else {
        return;
    }
    // A refused move leaves no trace line.
    if (!player->GoToCheckPoint(to)) return;
    engine::Trace::Emit("mgSkip")
        .Str("to", next ? "checkpoint" : "dragon")
        .Float("x", to.x)
        .Float("y", to.y);
}

void StageMgr::Begin_StageEnd(SwordTrigger& trigger) {
    if (stage_Completed) return;
    stage_Completed = true;
    trigger.activaed = false;
    engine::Trace::Emit("mgStageEnd").Int("stage", activeStage);
    stageEnd_ = StartCoroutine(StageEnd(&trigger));
}

void StageMgr::Stop_StageEnd() {
    if (stageEnd_) StopCoroutine(stageEnd_);
    // Zero means that no coroutine is there to stop; StageEnd also writes it when its own part is
    // done.
    stageEnd_ = 0;
    stage_Completed = false;
    if (!Dragon::Instance) return;
    Dragon::Instance->Set_Fire(false);
    Dragon::Instance->Hide_Dialog();
}

// The knight stands still from the dragon's words to the new stage's first frame in view: the
// respawn in the middle of the fade leaves the controls off until the fade is over.
engine::Coroutine StageMgr::StageEnd(engine::Ref<SwordTrigger> trigger) {
    // The three waits add up to 0.5 + 1.0 + 1.5 = 3 seconds before the fade, and the last stage
    // ends after 1.5.
    co_await engine::WaitForSeconds{0.5f};
    Dragon* dragon = Dragon::Instance.get();
    PlayerController* player = PlayerController::Instance.get();
    if (dragon && trigger) {
        dragon->Show_Dialog(trigger->Dialog());
        dragon->Set_EyeScale(trigger->eyeScale);
    }
    if (player) player->SetUseControl(false);
    co_await engine::WaitForSeconds{1.0f};
    if (isLastStage()) {
        // Cleared before Game_Over, so a Stop_StageEnd reached from there does not stop the
        // coroutine that is still running here.
        stageEnd_ = 0;
        if (MainMgr::Instance) MainMgr::Instance->Game_Over();
        stage_Completed = false;
        co_return;
    }
    if (dragon) {
        dragon->Set_Fire(true);
        dragon->Hide_Dialog();
    }
    co_await engine::WaitForSeconds{1.5f};
    // From here on the fade's callbacks finish the sequence, so the handle is given up.
    stageEnd_ = 0;
    TransitionItem* fade = MainUI::Instance ? MainUI::Instance->transition : nullptr;
    if (!fade) co_return;
    fade->Show(
        [this] {
            if (Dragon::Instance) Dragon::Instance->Set_Fire(false);
            if (PlayerController* knight = PlayerController::Instance.get()) {
                knight->RespawnPlayer();
                // RespawnPlayer switches the controls on, so this has to come after it.
                knight->SetUseControl(false);
                if (knight->sword) knight->sword->Grow();
            }
            // Comes after Grow, so the trace line in Set_Stage reports the sword's new length.
            Next_Stage();
        },
        [this] {
            if (PlayerController::Instance) PlayerController::Instance->SetUseControl(true);
            stage_Completed = false;
        });
}
