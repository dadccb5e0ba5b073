#pragma once

#include <cstdint>
#include <string_view>

#include "core/ConfigFields.h"

// The game's one process-wide record: saved progress and settings once start-up has loaded
// them, screen scaling, the current scene's singletons, the call on offer and the step fields
// that tell every component whether to act in a frame. Values live across scene loads. The
// public names are references into one ConfigFields aggregate.
class Config {
    static inline ConfigFields fields_;

public:
    Config() = delete;

    // Puts every field back to its initial value (tests start from a fresh process state).
    static void Reset();

    static inline int& COINS = fields_.COINS;
    static inline int& RANK = fields_.RANK;
    static inline int& CAR = fields_.CAR;
    static inline int& TIRE = fields_.TIRE;
    static inline int& RENDERER = fields_.RENDERER;
    static inline engine::Color& COLORSMOKE = fields_.COLORSMOKE;
    static inline bool& MODE_DRIFT = fields_.MODE_DRIFT;
    static inline float& DistanceKM = fields_.DistanceKM;
    static inline float& MaxSpeed = fields_.MaxSpeed;
    static inline bool& leftHand = fields_.leftHand;
    static inline int& PadMode = fields_.PadMode;
    static inline int& Quality = fields_.Quality;
    static inline bool& muteAll = fields_.muteAll;
    static inline bool& muteMusic = fields_.muteMusic;
    static inline float& AudioTime = fields_.AudioTime;

    // Scene singletons register here on creation; a destroyed one reads as null.
    static inline engine::Ref<MyPlayerManager>& MyPlayer = fields_.MyPlayer;
    static inline engine::Ref<engine::GameObject>& AllControl = fields_.AllControl;
    static inline engine::Ref<ManageMission>& myMissionManager = fields_.myMissionManager;
    static inline engine::Ref<PoliceCity>& myPoliceDrift = fields_.myPoliceDrift;
    static inline engine::Ref<Toast>& myToast = fields_.myToast;
    static inline std::shared_ptr<engine::GUISkin>& guiskin = fields_.guiskin;

    static inline bool& Tablette = fields_.Tablette;
    static inline bool& MiniTablette = fields_.MiniTablette;
    static inline bool& Mini = fields_.Mini;
    static inline float& screenDPI = fields_.screenDPI;
    static inline float& FictifWidth = fields_.FictifWidth;
    static inline float& FictifHeight = fields_.FictifHeight;
    static inline float& WidthRatio = fields_.WidthRatio;
    static inline float& HeightRatio = fields_.HeightRatio;
    static inline float& HeightRealRatio = fields_.HeightRealRatio;

    static inline std::shared_ptr<OneRMission>& currentRMISSION = fields_.currentRMISSION;
    static inline std::string& failedExplication = fields_.failedExplication;
    static inline engine::Vector3& ForcePositionCopter = fields_.ForcePositionCopter;
    static inline engine::Quaternion& ForceRotationCopter = fields_.ForceRotationCopter;
    static inline bool& showGUI = fields_.showGUI;

    static inline bool& DEBUG = fields_.DEBUG;
    static inline float& SpeedAdjust = fields_.SpeedAdjust;
    static inline float& TwoPi = fields_.TwoPi;
    static inline int& constLowFps = fields_.constLowFps;
    static inline bool& checkLowFps = fields_.checkLowFps;
    static inline bool& refreshObjectQuality = fields_.refreshObjectQuality;
    static inline float& refreshObjectQualityTime = fields_.refreshObjectQualityTime;
    static inline float& ObjectDistance = fields_.ObjectDistance;
    static inline bool& isInitailzed = fields_.isInitailzed;
    static inline bool& DirectStartGame = fields_.DirectStartGame;
    static inline bool& StatOnce = fields_.StatOnce;

    static inline float& currentScore = fields_.currentScore;
    static inline std::string& winScore = fields_.winScore;

    // Kept for the older helicopter and mission code.
    static inline int& Pad = fields_.Pad;
    static inline float& CarDamage = fields_.CarDamage;
    static inline bool& ShowCarDamage = fields_.ShowCarDamage;
    static inline int& winNbStar = fields_.winNbStar;
    static inline float& currentScore2 = fields_.currentScore2;
    static inline float& currentScore3 = fields_.currentScore3;
    static inline std::string& GameName = fields_.GameName;
    static constexpr int typeFreeFlight = 0;
    static constexpr int typeTrackDrift = 47;
    static constexpr int typeSBNone = 0;
    static constexpr int typeSBCanadair = 1;

    static inline StepField& Step = fields_.Step;
    static inline int& LastStep = fields_.LastStep;
    static inline StepField& MissionStep = fields_.MissionStep;

    static constexpr int stepRotation = 0;
    static constexpr int stepInGame = 1;
    static constexpr int stepFin = 2;
    static constexpr int stepPause = 3;
    static constexpr int stepSlowMotion = 4;
    static constexpr int stepInGameButNotReady = 5;
    static constexpr int stepFinFailed = 6;
    static constexpr int stepIntroCam = 7;
    static constexpr int stepLoadingMission = 8;
    static constexpr int stepWinMission = 9;
    static constexpr int stepRefuel = 10;
    static constexpr int stepShowMissions = 11;
    static constexpr int stepPauseLowFps = 33;

    // The player is at the wheel, in a mission or driving freely between calls: the steps in
    // which the car, the camera and the call dispatcher act.
    static bool Driving() { return Step == stepInGame || Step == stepInGameButNotReady; }

    static constexpr int mstepNone = 0;
    static constexpr int mstepLoading = 1;
    static constexpr int mstepInGame = 2;
    static constexpr int mstepEnd = 3;

    static constexpr int touchNone = 0;
    static constexpr int touchDown = 1;
    static constexpr int touchMove = 2;
    static constexpr int touchUpIn = 3;
    static constexpr int touchUpOut = 4;
    static constexpr int touchUp = 5;

    enum class MissionType : std::int32_t { Arrest, GoA, Escort, Checkpoint, ReachSpeed };
    enum class ProfileType : std::int32_t {
        Calm,
        Quiet,
        Novice,
        Excited,
        Normal,
        Drunk,
        Violent,
        Armed,
        Agressive
    };
    enum class ArrestStatusType : std::int32_t { None, Wait, Run };

    // The profile's name as the English call text shows it.
    static std::string_view ProfileName(ProfileType profile);
};
