/*
 * Keeps the stage number and a cached tutorial flag in static fields and the lasting progress in
 * PlayerPrefs. The highest stage is read from the store at each call, while the tutorial flag is
 * read once and then kept in step by SetTutorial. StageBegun is the one place here that calls
 * Save.
 */
#include "minigame/DataMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr const char* tutorialKey = "Tutorial";
constexpr const char* unlockKey = "UnlockLevel";

engine::Ref<DataMgr> instance;

}  // namespace

DataMgr* DataMgr::Instance() {
    if (!instance) {
        engine::GameObject* object = engine::GameObject::Create("DataMgr");
        instance = object->AddComponent<DataMgr>();
        engine::SceneManager::DontDestroyOnLoad(object);
    }
    return instance.get();
}

bool DataMgr::Tutorial() {
    // -1 means not read yet. A stored value other than 1 counts as off.
    if (tutorial < 0) tutorial = engine::PlayerPrefs::GetInt(tutorialKey, 1);
    return tutorial == 1;
}

void DataMgr::SetTutorial(bool on) {
    tutorial = on ? 1 : 0;
    engine::PlayerPrefs::SetInt(tutorialKey, tutorial);
}

int DataMgr::ClampStage(int stage) {
    return std::clamp(stage, 1, stageCount);
}

int DataMgr::UnlockLevel() {
    const int stored = engine::PlayerPrefs::GetInt(unlockKey, 1);
    const int stage = ClampStage(stored);
    if (stage != stored) {
        engine::Debug::LogWarning("mini-game: stored UnlockLevel " + std::to_string(stored) +
                                  " is not a stage; read as " + std::to_string(stage));
        // The corrected number is written back, so a stored 9 becomes 5 and the next read gives no
        // warning.
        engine::PlayerPrefs::SetInt(unlockKey, stage);
    }
    return stage;
}

void DataMgr::StageBegun(int stage) {
    if (ClampStage(stage) <= UnlockLevel()) return;
    engine::PlayerPrefs::SetInt(unlockKey, ClampStage(stage));
    engine::PlayerPrefs::Save();
}

// Resets the static fields only; what the preferences store holds is kept.
void DataMgr::ResetForProcess() {
    GameStage = 1;
    tutorial = -1;
}
