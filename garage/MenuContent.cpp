#include "garage/MenuContent.h"

#include "engine/core/SceneManager.h"
#include "garage/MenuBuilder.h"
#include "garage/MenuPictures.h"
#include "garage/RandomCar.h"
#include "services/FreeGetReward.h"

void RegisterMenuContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    MenuPictures::RegisterResources();
    // The free-car panel, over any scene, offers the garage's random car.
    FreeGetReward::randomCarOffer = RandomCar::Offer;
    engine::SceneManager::RegisterScene(MenuBuilder::name, MenuBuilder::Build);
}
