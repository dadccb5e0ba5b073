#include "scenes/FreeFlightContent.h"

#include "engine/core/SceneManager.h"
#include "hud/HudContent.h"
#include "missions/DialogsContent.h"
#include "missions/MissionPrefabs.h"
#include "scenes/FreeFlightScene.h"

void RegisterFreeFlightContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterHudContent();
    RegisterDialogsContent();
    MissionPrefabs::Register();
    engine::SceneManager::RegisterSlicedScene(FreeFlightScene::name, FreeFlightScene::Slices);
}
