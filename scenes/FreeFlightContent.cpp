#include "scenes/FreeFlightContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "hud/HudContent.h"
#include "missions/DialogsContent.h"
#include "missions/MissionPrefabs.h"
#include "scenes/CityHandOff.h"
#include "scenes/FreeFlightScene.h"

namespace {

// The menu scene registered so far gets a hand-off that only acts on the placeholder menu, so a
// real menu is left alone whichever registers last.
void HandOffFromTheMenu() {
    static bool added = false;
    if (added) return;
    added = engine::SceneManager::AppendToScene("Menu", [](engine::Scene&) {
        engine::GameObject::Create("CityHandOff")->AddComponent<CityHandOff>();
    });
}

}  // namespace

void RegisterFreeFlightContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterHudContent();
    RegisterDialogsContent();
    MissionPrefabs::Register();
    engine::SceneManager::RegisterSlicedScene(FreeFlightScene::name, FreeFlightScene::Slices);
    HandOffFromTheMenu();
}
