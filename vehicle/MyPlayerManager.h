#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CarPhysics;
class GyroManage;
class PauseGui;
class PlayerMove;

// The player car of the city: registers as Config::MyPlayer when it is created, which also
// restarts the game's steps (Step 0 until the car is placed), and when it starts it hides the
// steering pad the control mode does not use and the whole control layer; the mission
// lifecycle shows the controls once it has placed the car.
class MyPlayerManager : public engine::Behaviour {
public:
    // The car starts before the mission lifecycle, which places it and shows the controls.
    static constexpr int ExecutionOrder = -500;

    engine::Ref<CarPhysics> carPhysics;
    engine::Ref<PlayerMove> playerMove;
    engine::Ref<PauseGui> pauseMenu;  // on "PauseBox"
    engine::Ref<GyroManage> myGyro;

    void Awake() override;
    void Start() override;

    // "RightPad" shows with button steering only, "SteerPad" with the wheel only; any other
    // mode (tilt, or a stored value out of range) shows neither.
    static void ShowSteeringPads(int padMode);
};
