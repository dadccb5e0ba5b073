#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
class CarPhysics;
class PlayerMove;

// The player car as the mission lifecycle handles it: the object "Player" and the parts it
// moves, stops and resets. Every accessor is null while the city has no player car.
class MissionCar {
public:
    MissionCar() = delete;

    static constexpr float missionDrag = 0.5f;  // the car rolls to a stop under a dialog

    static engine::GameObject* Object();
    static CarPhysics* Physics();
    static PlayerMove* Move();
    static engine::Rigidbody* Body();

    static void Stop();
    static void SetDrag(float drag);
    static void ResetPhysics();
    static void Reset(bool turn);
    // The emergency lights and siren forced on or off.
    static void ForceLights(bool on);
};
