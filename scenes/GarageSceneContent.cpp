#include "scenes/GarageSceneContent.h"

#include "engine/core/SceneManager.h"
#include "garage/GarageCars.h"
#include "garage/PaintArt.h"
#include "scenes/GarageScene.h"

void RegisterGarageSceneContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    GarageCars::Register();
    PaintArt::RegisterInstances();
    engine::SceneManager::RegisterScene(GarageScene::name, GarageScene::Build);
}
