#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine {
class ParticleSystem;
class WheelCollider;
}  // namespace engine

// A pooled traffic car of one civilian style, tagged "TrafficCar": the body with its box
// collider, engine sound and the traffic package's driver and lane navigation; the detailed
// model "RealCar" on four wheel colliders with turning wheels; the light model "ImposterCar";
// the suspect marker "ArrestBeacon"; the crash smoke with its sound; the "CoM" marker; and
// the suspect AI, off until a chase.
class TrafficCarPrefab {
public:
    static constexpr float suspensionDistance = 0.2f;     // m
    static constexpr float suspensionTop = 0.15f;         // m above the hub at full extension
    static constexpr float restCompression = 0.08f;       // m, so the car stands on its origin
    static constexpr float beaconHeight = 1.3f;           // m over the roof
    static constexpr float fullBrakeDeceleration = 6.5f;  // m/s²

    static engine::GameObject* Build(int style);
    static engine::Prefab Of(int style);

    // The parts the escorted car shares with the traffic's: body and glass under `model`, a
    // wheel collider with its tyre, the crash smoke (hidden) with its sound.
    struct Wheel {
        engine::WheelCollider* collider = nullptr;
        engine::GameObject* tyre = nullptr;
    };
    static void AddBodyModel(engine::GameObject* model, int style);
    static Wheel AddWheel(engine::GameObject* model, int style, int wheel);
    static engine::ParticleSystem* AddCrashSmoke(engine::GameObject* car, int style);

private:
    static void AddBody(engine::GameObject* car, int style);
    static void AddRealModel(engine::GameObject* car, int style);
    static void AddImposterModel(engine::GameObject* car, int style);
    static void AddBeacon(engine::GameObject* car, int style);
};
