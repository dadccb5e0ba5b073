#pragma once

namespace engine {
class GameObject;
}
class AICarController;

// The car an escort mission follows: a traffic car's body on four wheel colliders, on the
// traffic's layer (never the player's), driven by AICarController through SimpleCarPhysic, with
// brake lights, a light bar on its roof, the crash smoke, and the traffic told of it.
class EscortCarPrefab {
public:
    EscortCarPrefab() = delete;

    static constexpr float engineTorque = 900.0f;         // N·m a rear wheel at full throttle
    static constexpr float fullBrakeDeceleration = 7.0f;  // m/s²

    // The car of traffic style `style`, its driver's route and caps still to be set.
    static engine::GameObject* Build(int style);

private:
    static void AddLights(engine::GameObject* car, int style, AICarController& driver);
};
