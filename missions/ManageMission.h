#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "missions/SpawnPose.h"

namespace engine {
class AudioSource;
}
class CameraMove;
class LoadingMissionGui;
class LostGui;
class MapGui;
class MissionsGui;
class OneRMission;
class StarsMain;
class WinGui;

// Moves the city between free driving and a mission: places the car (at the nearest spawn spot,
// or back where it was), runs accept -> loading panel -> launch -> win or loss -> result dialog
// -> free driving, creates and removes the mission object, applies a call's traffic and speed
// settings, offers retry and abort, and keeps the four reward buttons in step with the mission.
class ManageMission : public engine::Behaviour {
public:
    static constexpr float noSpotDistance = 10000.0f;  // m: farther than this, spot 0 is used
    static constexpr float cameraLift = 10.0f;         // m above a placed car
    static constexpr float winCameraLift = 30.0f;      // m above a car put at a course's end
    static constexpr float loadingDelay = 1.0f;        // s from accept to the loading panel
    static constexpr int stateMissionLaunched = 2;     // reported to the channel

    int PALIER_RANK = 2000;  // rank points per rank step
    int NB_RANK = 12;

    std::vector<SpawnPose> allSpawnSpot;  // at least one
    bool DontSpawnCarPos = false;         // test set-up: the car stays where it is created
    // Test set-up: the mission object of the dispatcher's direct call is already in the scene.
    bool DontSpawnMission = false;

    engine::Ref<engine::GameObject> CoinButton;
    engine::Ref<engine::GameObject> SpeedButton;
    engine::Ref<engine::GameObject> CarButton;
    engine::Ref<engine::GameObject> GetTimeButton;   // arrest missions
    engine::Ref<engine::GameObject> GetTimeButton2;  // drive-to-goal missions
    engine::Ref<engine::GameObject> GetTimeButton3;  // reach-speed missions
    engine::Ref<LoadingMissionGui> myLoadingMissionGui;
    engine::Ref<WinGui> myWinGui;
    engine::Ref<LostGui> myLostGui;
    engine::Ref<MissionsGui> myMissions;
    engine::Ref<StarsMain> starsMain;
    engine::Ref<MapGui> myMap;
    engine::Ref<CameraMove> myCam;
    engine::Ref<engine::AudioSource> audioClic;
    engine::Ref<engine::GameObject> TrafficCars;
    engine::Ref<engine::GameObject> currentPrefabMission;

    engine::Quaternion lastRot = engine::Quaternion::identity();
    engine::Vector3 lastPos;
    float old_speed = 0.0f;  // km/h: the car's cap before a speed-limited mission

    // A launched mission is running: Step reads 1 every frame.
    static inline bool Current_task_Begin = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PreLaunchMission();
    void LaunchLoadingMission();
    void onClickLaunchMission();
    void SetupMission(bool setup);
    void WinMission();
    void LostMission();
    void onClickWinEndMission();
    void onClickRetryMission();
    void onClickLostEndRetry();
    void onClickLostEndAbort();
    void onClickRetryingMission();
    void onClickAbortMission();
    void RetryMission();
    void ClearMission();

    // Puts the car at `spawn`, at the saved pose (spawnLastPos) or, with neither, at the nearest
    // spawn spot, and returns to free driving.
    void SpawnCar(const SpawnPose* spawn, bool spawnLastPos);
    // Puts the car at a mission's start pose and stops it; the steps stay as they are.
    void SpawnCarMission(const SpawnPose& spawn);
    // The spot the car goes to from `from`: the nearest by ground-plane Manhattan distance, the
    // earlier one on a tie, spot 0 when every spot is 10000 m or more away.
    static int NearestSpawnSpot(const std::vector<SpawnPose>& spots, const engine::Vector3& from);

    void onClickMissionsShow();
    void onClickMissionsHide();
    void ActiveAllMissions(bool yes);

    void UpdateButton();
    void UpdateButton2();
    void UpdateButton3();
    // A mission object of a kind that offers extra drive-to-goal time exists.
    static bool CheckForAnyPlayer();

    // "M" + n + "-prefab": the name of a call's mission object.
    static std::string MissionObjectName(int prefabId);

private:
    void FindCollaborators();
    void FindTestMission();
    void PlaceCar(engine::GameObject* car, const engine::Vector3& position,
                  const engine::Quaternion& rotation, float lift = cameraLift);
    void SavePose();
    void ShowControls(bool show);
    void ShowStars(bool show);
    void ShowMapButton(bool active);
    void CreateMissionObject(const OneRMission& call);
    void RemoveMissionObject(const OneRMission& call);
    void PutCarAtCourseEnd();
    void HideRewardButtons();
    void ShowButtonWhile(engine::GameObject* button, bool show, const char* field);
};
