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
class MapGui;
class StarsMain;

// Moves the city between free driving and a mission. For now: registration with the rank
// constants, the first placement of the car at the nearest spawn spot, which starts free
// driving (Step 5), and the refresh of the mission reward buttons.
class ManageMission : public engine::Behaviour {
public:
    static constexpr float noSpotDistance = 10000.0f;  // m: farther than this, spot 0 is used
    static constexpr float cameraLift = 10.0f;         // m above a placed car

    int PALIER_RANK = 2000;  // rank points per rank step
    int NB_RANK = 12;

    std::vector<SpawnPose> allSpawnSpot;  // at least one
    bool DontSpawnCarPos = false;         // test set-up: the car stays where it is created

    engine::Ref<engine::GameObject> CoinButton;
    engine::Ref<engine::GameObject> GetTimeButton;   // arrest missions
    engine::Ref<engine::GameObject> GetTimeButton2;  // drive-to-goal missions
    engine::Ref<engine::GameObject> GetTimeButton3;  // reach-speed missions
    engine::Ref<StarsMain> starsMain;
    engine::Ref<MapGui> myMap;
    engine::Ref<CameraMove> myCam;
    engine::Ref<engine::AudioSource> audioClic;
    engine::Ref<engine::GameObject> TrafficCars;

    engine::Quaternion lastRot = engine::Quaternion::identity();
    engine::Vector3 lastPos;

    // A launched mission is running: Step reads 1 every frame.
    static inline bool Current_task_Begin = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Puts the car at `spawn`, at the saved pose (spawnLastPos) or, with neither, at the nearest
    // spawn spot, and returns to free driving.
    void SpawnCar(const SpawnPose* spawn, bool spawnLastPos);
    // The spot the car goes to from `from`: the nearest by ground-plane Manhattan distance, the
    // earlier one on a tie, spot 0 when every spot is 10000 m or more away.
    static int NearestSpawnSpot(const std::vector<SpawnPose>& spots, const engine::Vector3& from);

    void UpdateButton();
    void UpdateButton2();
    void UpdateButton3();
    // A mission object of a kind that offers extra drive-to-goal time exists.
    static bool CheckForAnyPlayer();

private:
    void FindCollaborators();
    void PlaceCar(engine::GameObject* car, const engine::Vector3& position,
                  const engine::Quaternion& rotation);
    void ShowButtonWhile(engine::GameObject* button, bool show, const char* field);
};
