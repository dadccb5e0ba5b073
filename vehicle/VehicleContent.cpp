#include "vehicle/VehicleContent.h"

#include <string>

#include "engine/core/Resources.h"
#include "vehicle/PlayerCarPrefab.h"
#include "world/CarModels.h"

void RegisterVehicleContent() {
    // Once per process: a second call would put back what later content replaced.
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        engine::Resources::RegisterPrefab("car/Car" + std::to_string(n),
                                          [n] { return PlayerCarPrefab::Build(n); });
    }
}
