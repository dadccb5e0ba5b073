#pragma once

#include "engine/core/Behaviour.h"

// The mini-game's progress within one run of the app. The stage number is not saved: it starts
// at 1 in every process and survives leaving and re-entering the mini-game. The tutorial flag and
// the highest stage begun ("UnlockLevel") live in the preferences store.
class DataMgr : public engine::Behaviour {
public:
    static constexpr int stageCount = 5;

    static inline int GameStage = 1;
    static inline int tutorial = -1;

    // The persistent object "DataMgr", made on first use.
    static DataMgr* Instance();

    // "Tutorial" (capital T, default 1), read once; true when it holds 1.
    static bool Tutorial();
    static void SetTutorial(bool on);

    // The highest stage begun, kept within 1..stageCount; a stored value outside it is logged
    // once and read as the nearest stage.
    static int UnlockLevel();
    // Stores `stage` when it is higher than the stored one.
    static void StageBegun(int stage);
    // `stage` kept within 1..stageCount.
    static int ClampStage(int stage);

    // A fresh process: stage 1, nothing read yet.
    static void ResetForProcess();
};
