/*
 * Runs each area's registration function in a fixed order, services and core first and the menu
 * last; a second call would run them all again.
 */
#include "app/GameContent.h"

#include "core/CoreContent.h"
#include "garage/MenuContent.h"
#include "minigame/MiniGameContent.h"
#include "scenes/FreeFlightContent.h"
#include "scenes/GarageSceneContent.h"
#include "services/ServicesContent.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

void RegisterGameContent() {
    RegisterServicesContent();
    RegisterCoreContent();
    RegisterWorldContent();
    RegisterVehicleContent();
    RegisterFreeFlightContent();
    RegisterMiniGameContent();
    RegisterGarageSceneContent();
    RegisterMenuContent();
}
