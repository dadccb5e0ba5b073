/*
 * Marks the knight's progress: Start darkens the particle and hands the starting point to the
 * PlayerController, and entering the trigger makes this point the current one.
 */
#include "minigame/CheckPointItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics2d/Collider2D.h"
#include "minigame/PlayerController.h"
#include "minigame/StageMgr.h"

void CheckPointItem::Start() {
    Reset();
    if (isStart && PlayerController::Instance) PlayerController::Instance->checkPoint_Start = this;
}

void CheckPointItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    // The particle lights even when this point is already current; the early return below then
    // keeps a repeated entry from being set and traced again. The traced index is -1 when there is
    // no StageMgr.
    if (particle) particle->SetActive(true);
    PlayerController* player = PlayerController::Instance.get();
    if (!player || player->checkPoint_Curr.get() == this) return;
    player->SetCheckPoint(this);
    const int index = StageMgr::Instance ? StageMgr::Instance->Get_CheckPointIndex(this) : -1;
    engine::Trace::Emit("mgCheckpoint").Int("index", index);
}

void CheckPointItem::Reset() {
    if (particle) particle->SetActive(false);
}

engine::Vector3 CheckPointItem::Position() const {
    return transform()->position();
}

bool CheckPointItem::Alive() const {
    return gameObject()->activeInHierarchy();
}
