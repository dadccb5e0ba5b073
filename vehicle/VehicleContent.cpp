#include "vehicle/VehicleContent.h"

#include <string>

#include "engine/core/Resources.h"
#include "vehicle/PlayerCarPrefab.h"
#include "world/CarModels.h"

void RegisterVehicleContent() {
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        engine::Resources::RegisterPrefab("car/Car" + std::to_string(n),
                                          [n] { return PlayerCarPrefab::Build(n); });
    }
}
