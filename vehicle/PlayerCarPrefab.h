#pragma once

#include <array>

#include "vehicle/PlayerCarTuning.h"
#include "world/CarModels.h"

namespace engine {
class GameObject;
class ParticleSystem;
class WheelCollider;
}  // namespace engine
class VehicleController;

// The city's player car "car/CarN": the garage model of car N made drivable. On the model go
// the rigid body and its shell, four wheel colliders with skid smoke, the vehicle controller
// tuned for this car, the water sensors the river reacts to ("TopWater" on the roof,
// "SlipWaterL" and "SlipWaterR" along the wheels), the ground shadow ("OmbrePlane"), the water
// spray ("SlipWater"), the light bars with their flares, the siren, and the player car's
// components. Everything is on the player layer and the root is tagged "Player".
class PlayerCarPrefab {
public:
    static constexpr float suspensionDistance = 0.25f;  // m
    // Spring and damper per kilogram of car: the same sag and the same settling on every car.
    static constexpr float springPerKg = 23.0f;
    static constexpr float damperPerKg = 3.0f;

    static engine::GameObject* Build(int n);

private:
    static void AddBody(const city::CarParts& parts, const PlayerCarTuning& tuning);
    static std::array<engine::WheelCollider*, 4> AddWheels(
        const city::CarParts& parts, const PlayerCarTuning& tuning,
        std::array<engine::ParticleSystem*, 4>& smoke);
    static VehicleController* AddController(const city::CarParts& parts,
                                            const PlayerCarTuning& tuning);
    static void AddWaterSensors(const city::CarParts& parts);
    static void AddShadowAndSpray(const city::CarParts& parts);
    static void AddLights(const city::CarParts& parts);
    static void AddCarComponents(const city::CarParts& parts);
    static void SetLayerDeep(engine::GameObject* object, int layer);
};
