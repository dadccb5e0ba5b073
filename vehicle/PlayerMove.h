#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vehicle/ResponseCurve.h"

class CameraMove;
class CarPhysics;
class GyroManage;
class ManageGUI;
class MapGui;

// The movement commands of the player car, each gated by the global Step. They write to the
// vehicle controller through CarPhysics; the controller's poll of the drive buttons overwrites
// throttle, steering and handbrake every frame, so these commands matter where no button is
// held (missions resetting the car, the camera, the map and the lights).
class PlayerMove : public engine::Behaviour {
public:
    static constexpr float buttonSteerShare = 0.7f;  // of a full turn, with button steering
    static constexpr float resetNudge = 0.05f;       // steering a reset may leave, either way

    engine::Ref<CameraMove> myCameraMove;  // on "Main Camera"
    engine::Ref<ManageGUI> myGui;          // on "GuiControl"
    engine::Ref<MapGui> myMap;             // on "MapButton"
    engine::Ref<CarPhysics> myCar;
    engine::Ref<GyroManage> myGyrophare;
    ResponseCurve TURN_CURVE_WHEEL;
    ResponseCurve TURN_CURVE_TILT;
    bool isBreaking = true;  // the handbrake is held by this component

    // The player car's commands, or null while the city has no player car.
    static PlayerMove* Player();

    void StartMe();
    void Forward(float force);
    void Turn(float force);
    void ResetView(bool b);
    void ShowMap(bool b);
    void RotateView(float x, float y);
    void Breaks();
    void Reset(bool turn);
    void Action() {}

private:
    // The lights icon: engaged (lights on, handbrake held) or released.
    void ShowEngaged(bool engaged);
    // Until the dialog manager exists no achievement celebration can be on screen.
    static bool AchievementShown() { return false; }
};
