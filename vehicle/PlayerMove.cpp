/*
 * Turns drive commands into CarPhysics inputs, camera and map calls and light switches. StartMe
 * has to run first: it finds the other objects by name, takes the components beside it and leaves
 * the car held on the brake. The first non-zero Forward in stepInGameButNotReady releases that
 * brake and moves the step to stepInGame, without which Turn does nothing.
 */
#include "vehicle/PlayerMove.h"

#include <cmath>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "hud/CameraMove.h"
#include "hud/ManageGUI.h"
#include "hud/MapGui.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/GyroManage.h"
#include "vehicle/MyPlayerManager.h"

namespace {

template <class T>
T* FindOn(const char* objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

PlayerMove* PlayerMove::Player() {
    MyPlayerManager* player = Config::MyPlayer.get();
    return player ? player->playerMove.get() : nullptr;
}

void PlayerMove::StartMe() {
    myCameraMove = FindOn<CameraMove>("Main Camera");
    myGui = FindOn<ManageGUI>("GuiControl");
    myMap = FindOn<MapGui>("MapButton");
    myCar = GetComponent<CarPhysics>();
    myGyrophare = GetComponent<GyroManage>();
    // Without settings on the camera object the curves keep their present keys. A curve with no
    // keys evaluates to 0, so modes that steer by curve would not steer.
    if (const ControlSettings* settings = FindOn<ControlSettings>("Main Camera")) {
        TURN_CURVE_WHEEL = settings->TURN_CURVE_WHEEL;
        TURN_CURVE_TILT = settings->TURN_CURVE_TILT;
    }
    isBreaking = true;
    if (myCar) myCar->InputBreak(1.0f);
    ShowEngaged(true);
}

void PlayerMove::Forward(float force) {
    if (!myCar) return;
    if (Config::Step == Config::stepInGame) {
        // Letting go of the throttle rolls the car out on a higher drag.
        const bool idle = engine::Mathf::Approximately(force, 0.0f);
        // Only the direction counts: a force of 0.2 drives as hard as 1, and -0.2 gives -1.
        myCar->InputMotor(idle ? 0.0f : engine::Mathf::Sign(force));
        myCar->AddInertie(idle);
    } else if (Config::Step == Config::stepInGameButNotReady && force != 0.0f) {
        // The first push only takes the car off the handbrake.
        Config::Step = Config::stepInGame;
        isBreaking = false;
        myCar->InputBreak(0.0f);
        ShowEngaged(false);
    }
}

void PlayerMove::Turn(float force) {
    if (Config::Step != Config::stepInGame || !myCar) return;
    const float magnitude = std::fabs(force);
    float steer = 0.0f;
    switch (Config::PadMode) {
        case 1:
            steer = force * buttonSteerShare;
            break;
        case 2:
            // The curve sees the magnitude alone and the sign goes back on afterwards, so left and
            // right answer alike.
            steer = engine::Mathf::Sign(force) * TURN_CURVE_WHEEL.Evaluate(magnitude);
            break;
        default:
            steer = engine::Mathf::Sign(force) * TURN_CURVE_TILT.Evaluate(magnitude);
            break;
    }
    myCar->InputSteer(steer);
}

void PlayerMove::ResetView(bool b) {
    if (Config::Driving() && myCameraMove) myCameraMove->isRetourAngleNormal = b;
}

// Hiding works in every step, so an open map can still be closed after the drive ends.
void PlayerMove::ShowMap(bool b) {
    if (!myMap) return;
    if (b && Config::Driving()) {
        myMap->wholemapShow();
    } else {
        myMap->wholemapHide();
    }
}

void PlayerMove::RotateView(float x, float y) {
    if (!Config::Driving() || AchievementShown() || !myCameraMove) return;
    myCameraMove->setRotate(engine::Vector3(x, y, 0.0f));
}

void PlayerMove::Breaks() {
    if (!Config::Driving() || !myGyrophare) return;
    ShowEngaged(myGyrophare->SetGyro());
}

// No step check here, so a reset holds the car at any time; the step itself is left as it is.
void PlayerMove::Reset(bool turn) {
    if (myCar) {
        myCar->InputMotor(0.0f);
        myCar->InputSteer(turn ? resetNudge * static_cast<float>(Utils::nbRandomSens()) : 0.0f);
        myCar->InputBreak(1.0f);
    }
    isBreaking = true;
    if (myGyrophare) myGyrophare->SetForceGyro(false);
    ShowEngaged(false);
}

void PlayerMove::ShowEngaged(bool engaged) {
    // The layout manager shows the released icon for `true`.
    if (myGui) myGui->RefreshBreakTexture(!engaged);
}
