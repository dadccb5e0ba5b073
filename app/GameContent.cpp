#include "app/GameContent.h"

#include "core/CoreContent.h"
#include "scenes/FreeFlightContent.h"
#include "services/ServicesContent.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

void RegisterGameContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterServicesContent();
    RegisterCoreContent();
    RegisterWorldContent();
    RegisterVehicleContent();
    RegisterFreeFlightContent();
}
