#include "minigame/SwordTrigger.h"

#include "minigame/MiniGameTexts.h"
#include "minigame/StageMgr.h"

void SwordTrigger::OnTriggerEnter2D(engine::Collider2D&) {
    if (!activaed || !StageMgr::Instance || StageMgr::Instance->stage_Completed) return;
    StageMgr::Instance->Begin_StageEnd(*this);
}

std::string SwordTrigger::Dialog() const {
    return MiniGameTexts::GetOr(dialog, dialog);
}
