/*
 * Enters the pictures and the two scenes under their names; a static flag is set before the work,
 * so a repeated call does nothing.
 */
#include "minigame/MiniGameContent.h"

#include "engine/core/SceneManager.h"
#include "minigame/MainScene.h"
#include "minigame/MiniGameArt.h"
#include "minigame/StageScene.h"

void RegisterMiniGameContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    MiniGameArt::Register();
    engine::SceneManager::RegisterScene(MainScene::name, MainScene::Build);
    engine::SceneManager::RegisterScene(StageScene::name, StageScene::Build);
}
