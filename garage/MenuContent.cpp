#include "garage/MenuContent.h"

#include "engine/core/SceneManager.h"
#include "garage/MenuBuilder.h"
#include "garage/MenuPictures.h"

void RegisterMenuContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    MenuPictures::RegisterResources();
    engine::SceneManager::RegisterScene(MenuBuilder::name, MenuBuilder::Build);
}
