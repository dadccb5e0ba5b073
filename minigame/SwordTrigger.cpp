#include "minigame/SwordTrigger.h"

#include "minigame/MainMgr.h"
#include "minigame/MiniGameTexts.h"
#include "minigame/StageMgr.h"

// Only while a stage is played: the sword still swinging in the room behind the result would
// reach another stage's end there and set the dragon talking again.
void SwordTrigger::OnTriggerEnter2D(engine::Collider2D&) {
    if (!activaed || !StageMgr::Instance || StageMgr::Instance->stage_Completed) return;
    if (!MainMgr::Instance || !MainMgr::Instance->CompareState(MainMgr::MAIN_STATE::GAME)) return;
    StageMgr::Instance->Begin_StageEnd(*this);
}

std::string SwordTrigger::Dialog() const {
    return MiniGameTexts::GetOr(dialog, dialog);
}
