#pragma once

#include <memory>
#include <string>

#include "core/StepField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GUISkin;
}
class MyPlayerManager;
class ManageMission;
class PoliceCity;
class Toast;
class OneRMission;

// The values behind Config's names, in one aggregate, so that resetting them can only ever
// restore the initial values written here.
struct ConfigFields {
    int COINS = 0;
    int RANK = -1;  // no mission finished yet
    int CAR = 0;    // 1-based once loaded
    int TIRE = 0;
    int RENDERER = 0;
    engine::Color COLORSMOKE = engine::Color::white();
    bool MODE_DRIFT = false;
    float DistanceKM = 0.0f;
    float MaxSpeed = 0.0f;  // m/s, free driving only
    bool leftHand = false;
    int PadMode = 0;  // 0 tilt, 1 buttons, 2 steering wheel
    int Quality = 0;  // -1 low, 0 normal, 1 high
    bool muteAll = false;
    bool muteMusic = false;
    float AudioTime = 0.0f;

    engine::Ref<MyPlayerManager> MyPlayer;
    engine::Ref<engine::GameObject> AllControl;
    engine::Ref<ManageMission> myMissionManager;
    engine::Ref<PoliceCity> myPoliceDrift;
    engine::Ref<Toast> myToast;
    std::shared_ptr<engine::GUISkin> guiskin;

    bool Tablette = false;
    bool MiniTablette = false;
    bool Mini = false;
    float screenDPI = 1.0f;
    float FictifWidth = 800.0f;
    float FictifHeight = 480.0f;
    float WidthRatio = 1.0f;
    float HeightRatio = 1.0f;
    float HeightRealRatio = 480.0f;

    std::shared_ptr<OneRMission> currentRMISSION;
    std::string failedExplication;
    engine::Vector3 ForcePositionCopter = engine::Vector3::zero();            // zero = none
    engine::Quaternion ForceRotationCopter = engine::Quaternion::identity();  // identity = none
    bool showGUI = false;

    bool DEBUG = false;
    float SpeedAdjust = 4.0f;  // forward m/s to the km/h figure the player sees
    float TwoPi = 6.2831855f;
    int constLowFps = 25;
    bool checkLowFps = true;
    bool refreshObjectQuality = false;
    float refreshObjectQualityTime = 0.0f;  // 999 forces a refresh next frame
    float ObjectDistance = 0.0f;
    bool isInitailzed = false;
    bool DirectStartGame = false;
    bool StatOnce = false;

    float currentScore = 0.0f;
    std::string winScore;

    int Pad = 0;
    float CarDamage = 1.0f;
    bool ShowCarDamage = false;
    int winNbStar = 0;
    float currentScore2 = 0.0f;
    float currentScore3 = 0.0f;
    std::string GameName;

    StepField Step;
    int LastStep = 0;
    StepField MissionStep;
};
