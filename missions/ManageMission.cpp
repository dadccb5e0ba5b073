#include "missions/ManageMission.h"

#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "hud/CameraMove.h"
#include "hud/MapGui.h"
#include "hud/StarsMain.h"
#include "vehicle/PlayerMove.h"

namespace {

bool Exists(const std::string& name) {
    return engine::GameObject::Find(name) != nullptr;
}

// Built by appending: GCC 12 warns falsely about "literal" + std::to_string(...).
std::string MissionObjectName(int prefabId) {
    std::string name = "M";
    name += std::to_string(prefabId);
    name += "-prefab";
    return name;
}

}  // namespace

void ManageMission::Awake() {
    Config::myMissionManager = this;
    FindCollaborators();
    if (engine::GameObject* advert = engine::GameObject::Find("IASAdvertWinLost"))
        advert->SetActive(false);
}

void ManageMission::FindCollaborators() {
    if (engine::GameObject* stars = engine::GameObject::Find("MainStars"))
        starsMain = stars->GetComponent<StarsMain>();
    if (engine::GameObject* map = engine::GameObject::Find("MapButton"))
        myMap = map->GetComponent<MapGui>();
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
        myCam = camera->GetComponent<CameraMove>();
    if (engine::GameObject* clic = engine::GameObject::Find("ClicButton"))
        audioClic = clic->GetComponent<engine::AudioSource>();
}

void ManageMission::Start() {
    UpdateButton();
    UpdateButton2();
    UpdateButton3();
    TrafficCars = engine::GameObject::Find("TrafficCarsContainer");
    if (!DontSpawnCarPos) SpawnCar(nullptr, false);
}

void ManageMission::Update() {
    if (Current_task_Begin) Config::Step = Config::stepInGame;
}

int ManageMission::NearestSpawnSpot(const std::vector<SpawnPose>& spots,
                                    const engine::Vector3& from) {
    int chosen = 0;
    float best = noSpotDistance;
    for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
        const float d = Utils::DistanceFast(from, spots[i].position);
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

void ManageMission::SpawnCar(const SpawnPose* spawn, bool spawnLastPos) {
    engine::GameObject* car = engine::GameObject::Find("Player");
    if (!car) {
        engine::Debug::LogError("ManageMission: no \"Player\" car to place");
    } else if (spawnLastPos) {
        PlaceCar(car, lastPos, lastRot);
    } else if (spawn) {
        PlaceCar(car, spawn->position, spawn->rotation);
    } else if (allSpawnSpot.empty()) {
        engine::Debug::LogError(
            "ManageMission: the city has no spawn spot; the car stays where it is");
    } else {
        const SpawnPose& spot =
            allSpawnSpot[NearestSpawnSpot(allSpawnSpot, car->transform()->position())];
        PlaceCar(car, spot.position, spot.rotation);
    }
    Config::refreshObjectQualityTime = 999.0f;
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    if (starsMain) starsMain->ActiveAllStars(true);
    if (car) {
        if (auto* move = car->GetComponent<PlayerMove>()) move->Reset(false);
    }
    if (Config::AllControl) Config::AllControl->SetActive(true);
    Config::showGUI = true;
    if (auto* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

void ManageMission::PlaceCar(engine::GameObject* car, const engine::Vector3& position,
                             const engine::Quaternion& rotation) {
    car->transform()->SetPositionAndRotation(position, rotation);
    if (myCam) myCam->currentHeight = position.y + cameraLift;
}

void ManageMission::UpdateButton() {
    ShowButtonWhile(GetTimeButton.get(), Exists(MissionObjectName(5)), "GetTimeButton");
}

void ManageMission::UpdateButton2() {
    ShowButtonWhile(GetTimeButton2.get(), CheckForAnyPlayer(), "GetTimeButton2");
}

void ManageMission::UpdateButton3() {
    ShowButtonWhile(GetTimeButton3.get(), Exists(MissionObjectName(3)), "GetTimeButton3");
}

bool ManageMission::CheckForAnyPlayer() {
    for (int n = 1; n <= 11; ++n) {
        // These kinds have their own time offers, or none.
        if (n == 2 || n == 3 || n == 4 || n == 5 || n == 8) continue;
        if (Exists(MissionObjectName(n))) return true;
    }
    return false;
}

void ManageMission::ShowButtonWhile(engine::GameObject* button, bool show, const char* field) {
    if (!button) {
        if (Config::DEBUG) Utils::Log(std::string("ManageMission: ") + field + " is not set");
        return;
    }
    button->SetActive(show);
}
