#include "app/GameContent.h"

#include "core/CoreContent.h"
#include "services/ServicesContent.h"

void RegisterGameContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterServicesContent();
    RegisterCoreContent();
}
