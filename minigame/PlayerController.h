#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class CheckPointItem;
class ControlUI;
class PlayerActor;
class Sword;

// Applies what the player holds to the knight and the sword, and moves the knight between
// checkpoints behind the fade.
class PlayerController : public engine::Behaviour {
public:
    static inline engine::Ref<PlayerController> Instance;
    // Starts after the checkpoints, so the start point is known when the knight is parked.
    static constexpr int ExecutionOrder = 10;
    // Seconds between two knight lines of the trace while a stage is played.
    static constexpr float traceInterval = 5.0f;

    PlayerActor* player = nullptr;
    Sword* sword = nullptr;
    ControlUI* control = nullptr;
    float move_Speed = 10.0f;
    float sword_Torque = 500.0f;
    engine::Ref<CheckPointItem> checkPoint_Start;
    engine::Ref<CheckPointItem> checkPoint_Curr;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool useControl() const { return useControl_; }
    // Also shows or hides the on-screen controls. Switching off stops the knight and the sword
    // and lets go of every held button, so nothing keeps turning while the controls are away.
    void SetUseControl(bool use);

    void RespawnPlayer();
    void ResetPlayer(bool newGame);
    void ReturnToCheckPoint();
    // False when the move is refused: a stage end or another fade is running.
    bool GoToCheckPoint(const engine::Vector3& pos);
    void SetCheckPoint(CheckPointItem* item);

    engine::Vector3 StartPosition() const;

private:
    bool Busy() const;
    void TraceKnight();

    bool useControl_ = false;
    float traceTimer_ = 0.0f;
};
