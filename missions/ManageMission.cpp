/*
 * Takes the city from free driving through accept, loading panel, launch and result, and back
 * again. Config::Step and Config::MissionStep say where it stands, and abort and the retry after a
 * loss choose their path by them. The mission object is found by its name, so it must exist before
 * the reward buttons are updated and be gone before a retry launches a new one. While
 * Current_task_Begin is set, Update rewrites Step every frame, so a win, a loss and an abort clear
 * it.
 */
#include "missions/ManageMission.h"

#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "hud/CameraMove.h"
#include "hud/MapGui.h"
#include "hud/StarsMain.h"
#include "missions/LoadingMissionGui.h"
#include "missions/LostGui.h"
#include "missions/MissionCar.h"
#include "missions/MissionsGui.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"
#include "missions/WinGui.h"
#include "services/Constant.h"
#include "vehicle/CarPhysics.h"

namespace {

bool Exists(const std::string& name) {
    return engine::GameObject::Find(name) != nullptr;
}

// Null when the object is not found or lacks the component, so callers need only one check.
template <class T>
T* ComponentOn(const char* objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

// The call and the dispatcher are read from Config at each use instead of being kept here; either
// may be null.
OneRMission* CurrentCall() {
    return Config::currentRMISSION.get();
}

PoliceCity* Dispatcher() {
    return Config::myPoliceDrift.get();
}

}  // namespace

// Built by appending: GCC 12 warns falsely about "literal" + std::to_string(...).
std::string ManageMission::MissionObjectName(int prefabId) {
    std::string name = "M";
    name += std::to_string(prefabId);
    name += "-prefab";
    return name;
}

// --- set-up ---------------------------------------------------------------------------------

void ManageMission::Awake() {
    Config::myMissionManager = this;
    FindCollaborators();
    if (engine::GameObject* advert = engine::GameObject::Find("IASAdvertWinLost"))
        advert->SetActive(false);
}

// References that are already set are kept and only empty ones are looked up. A failed lookup
// leaves null, which is why each use below checks first.
void ManageMission::FindCollaborators() {
    if (!myLoadingMissionGui)
        myLoadingMissionGui = ComponentOn<LoadingMissionGui>("LoadingMissionBox");
    if (!myWinGui) myWinGui = ComponentOn<WinGui>("WinBox");
    if (!myLostGui) myLostGui = ComponentOn<LostGui>("LostBox");
    if (!myMissions) myMissions = ComponentOn<MissionsGui>("MissionsBox");
    if (!starsMain) starsMain = ComponentOn<StarsMain>("MainStars");
    if (!myMap) myMap = ComponentOn<MapGui>("MapButton");
    if (!myCam) myCam = ComponentOn<CameraMove>("Main Camera");
    if (!audioClic) audioClic = ComponentOn<engine::AudioSource>("ClicButton");
}

void ManageMission::Start() {
    UpdateButton();
    UpdateButton2();
    UpdateButton3();
    // Kept as a reference because SetupMission may switch the container off, and a switched-off
    // object drops out of the name lookups.
    TrafficCars = engine::GameObject::Find("TrafficCarsContainer");
    // With neither a pose nor the saved one, this moves the car to the spawn spot nearest to where
    // the scene put it.
    if (!DontSpawnCarPos) SpawnCar(nullptr, false);
    if (DontSpawnMission) FindTestMission();
}

void ManageMission::FindTestMission() {
    const PoliceCity* dispatcher = Dispatcher();
    const int prefab =
        dispatcher && dispatcher->DirectMission ? dispatcher->DirectMission->PrefabID : 0;
    // The reference is taken before the object is switched off: CreateMissionObject needs it to
    // switch the object on again at launch, when a lookup by name would no longer find it.
    currentPrefabMission = engine::GameObject::Find(MissionObjectName(prefab));
    if (currentPrefabMission) currentPrefabMission->SetActive(false);
}

void ManageMission::Update() {
    // Any other Step set while the flag is up lasts only until the next Update.
    if (Current_task_Begin) Config::Step = Config::stepInGame;
}

// --- placing the car ------------------------------------------------------------------------

int ManageMission::NearestSpawnSpot(const std::vector<SpawnPose>& spots,
                                    const engine::Vector3& from) {
    // With distances 120, 45 and 45 the choice goes to spot 0, then spot 1, and stays there
    // because 45 < 45 is false. An empty list also gives 0, so the caller must check for that
    // before indexing.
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

// The saved pose wins over `spawn` if both are asked for. The lines after the choice run even when
// nothing was placed, so the city returns to free driving without a car or a spot as well.
void ManageMission::SpawnCar(const SpawnPose* spawn, bool spawnLastPos) {
    engine::GameObject* car = MissionCar::Object();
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
    ShowStars(true);
    MissionCar::Reset(false);
    ShowControls(true);
    // Stopping comes last, so the car stands still at its new place whatever speed it had before.
    MissionCar::Stop();
}

void ManageMission::SpawnCarMission(const SpawnPose& spawn) {
    if (engine::GameObject* car = MissionCar::Object())
        PlaceCar(car, spawn.position, spawn.rotation);
    Config::refreshObjectQualityTime = 999.0f;
    MissionCar::Reset(false);
    MissionCar::Stop();
}

void ManageMission::PlaceCar(engine::GameObject* car, const engine::Vector3& position,
                             const engine::Quaternion& rotation, float lift) {
    car->transform()->SetPositionAndRotation(position, rotation);
    // The camera height follows the car at once: a car placed at y = 2 with the default lift of 10
    // gives 12.
    if (myCam) myCam->currentHeight = position.y + lift;
}

void ManageMission::SavePose() {
    // Without a car the pose saved earlier stays.
    if (engine::GameObject* car = MissionCar::Object()) {
        lastRot = car->transform()->rotation();
        lastPos = car->transform()->position();
    }
}

// --- accept, loading, launch ----------------------------------------------------------------

void ManageMission::PreLaunchMission() {
    MissionCar::SetDrag(MissionCar::missionDrag);
    ShowControls(false);
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    if (auto* jingle = GetComponent<engine::AudioSource>()) jingle->Play();
    MissionCar::Reset(false);
    // onClickAbortMission cancels this call by the same name, so the two strings must match.
    Invoke("LaunchLoadingMission", loadingDelay, &ManageMission::LaunchLoadingMission);
    // Saved already at accept, so an abort before the panel opens has a pose to go back to.
    // LaunchLoadingMission saves again, as the car may roll on during the delay.
    SavePose();
}

// Runs a second after accept, but at once on a retry, where the saved pose becomes the place the
// car stands at that moment.
void ManageMission::LaunchLoadingMission() {
    MissionCar::ResetPhysics();
    SavePose();
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(true, 0);
}

void ManageMission::onClickLaunchMission() {
    // Checked before anything changes, so Go without a call leaves the panel, the steps and the
    // controls as they were.
    const OneRMission* call = CurrentCall();
    if (!call) {
        engine::Debug::LogWarning("ManageMission: Go without a call; nothing to launch");
        return;
    }
    if (Constant* channel = Constant::instance.get()) channel->changeState(stateMissionLaunched);
    if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(false, 0);
    ShowStars(false);
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepInGame;
    ShowControls(true);
    // A course won before and then retried or given up must not move the car at a later win.
    Config::ForcePositionCopter = engine::Vector3::zero();
    Config::ForceRotationCopter = engine::Quaternion::identity();
    // Must come before the UpdateButton calls below, which decide by looking for this object's
    // name.
    CreateMissionObject(*call);
    SetupMission(true);
    ShowMapButton(false);
    // From the next Update on, Step is held at stepInGame, replacing the not-ready value set
    // above.
    Current_task_Begin = true;
    UpdateButton();
    UpdateButton2();
    UpdateButton3();
    if (CoinButton) CoinButton->SetActive(true);
    if (SpeedButton) SpeedButton->SetActive(true);
    if (CarButton) CarButton->SetActive(true);
    engine::Trace::Emit("launch")
        .Str("mission", MissionObjectName(call->PrefabID))
        .Int("id", call->ID);
}

void ManageMission::CreateMissionObject(const OneRMission& call) {
    // In the test set-up nothing is ever instantiated, even if the scene's object was not found.
    if (DontSpawnMission) {
        if (currentPrefabMission) currentPrefabMission->SetActive(true);
        return;
    }
    // A PrefabID of 0 marks a call without a mission object; RemoveMissionObject skips it in the
    // same way.
    if (call.PrefabID == 0) return;
    const std::string name = MissionObjectName(call.PrefabID);
    // PrefabID 7 loads "mission/M7-prefab" and names the result "M7-prefab", the exact name that
    // Exists and RemoveMissionObject search for.
    if (engine::GameObject* mission = engine::Resources::Instantiate("mission/" + name))
        mission->SetName(name);
}

// A true pass must come before its false pass and not be repeated in between. With a car cap of
// 200 and a call speed of 80, true stores 200 and sets 80, and false puts 200 back; a second true
// would store 80 as the car's own cap. A speed of 0 leaves the cap alone.
void ManageMission::SetupMission(bool setup) {
    const OneRMission* call = CurrentCall();
    if (!call) return;
    CarPhysics* physics = MissionCar::Physics();
    if (setup) {
        if (physics) old_speed = physics->GetMaxspeed();
        if (TrafficCars) TrafficCars->SetActive(call->Traffic);
        if (call->Speed != 0.0f && physics) physics->SetMaxspeed(call->Speed);
    } else {
        if (call->Speed != 0.0f && physics) physics->SetMaxspeed(old_speed);
        if (TrafficCars) TrafficCars->SetActive(true);
    }
}

// --- results --------------------------------------------------------------------------------

void ManageMission::WinMission() {
    Config::Step = Config::stepWinMission;
    Config::MissionStep = Config::mstepEnd;
    if (myWinGui) myWinGui->showWin(true);
    // The offers sit where the result dialog is; a finished call has nothing left to offer.
    HideRewardButtons();
    MissionCar::Reset(true);
    ShowControls(false);
    MissionCar::SetDrag(MissionCar::missionDrag);
    Current_task_Begin = false;
}

// MissionStep is left as it is, unlike after a win. onClickLostEndRetry and onClickAbortMission
// read it to tell that there is a mission to replay or clear.
void ManageMission::LostMission() {
    MissionCar::SetDrag(MissionCar::missionDrag);
    Config::Step = Config::stepFinFailed;
    ShowControls(false);
    MissionCar::Reset(false);
    if (myLostGui) myLostGui->showLost(true);
    HideRewardButtons();
    Current_task_Begin = false;
}

void ManageMission::onClickWinEndMission() {
    MissionCar::ResetPhysics();
    if (myWinGui) myWinGui->showWin(false);
    // The mission is cleared only when the dialog closes, so its object and settings stay in place
    // while the result shows.
    ClearMission();
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    ShowStars(true);
    ShowControls(true);
    PutCarAtCourseEnd();
    Config::refreshObjectQualityTime = 999.0f;
    UpdateButton();
    HideRewardButtons();
}

// A won course leaves where the car goes when its dialog closes.
void ManageMission::PutCarAtCourseEnd() {
    engine::GameObject* car = MissionCar::Object();
    // Zero means no position was left, and identity below means no rotation, so each is applied on
    // its own. A course end at y = 5 puts the camera at 35. Both are reset after use, even without
    // a car, so that a later win does not use them again.
    if (Config::ForcePositionCopter != engine::Vector3::zero()) {
        if (car) {
            car->transform()->SetPosition(Config::ForcePositionCopter);
            if (myCam) myCam->currentHeight = Config::ForcePositionCopter.y + winCameraLift;
        }
        Config::ForcePositionCopter = engine::Vector3::zero();
    }
    if (Config::ForceRotationCopter != engine::Quaternion::identity()) {
        if (car) car->transform()->SetRotation(Config::ForceRotationCopter);
        Config::ForceRotationCopter = engine::Quaternion::identity();
    }
}

// --- retry and abort ------------------------------------------------------------------------

void ManageMission::onClickRetryMission() {
    MissionCar::ResetPhysics();
    if (myWinGui) myWinGui->showWin(false);
    RetryMission();
}

void ManageMission::onClickLostEndRetry() {
    MissionCar::ResetPhysics();
    if (myLostGui) myLostGui->showLost(false);
    // A loss during a call still has its MissionStep and is replayed; with no mission the car just
    // goes to the nearest spawn spot.
    if (Config::MissionStep != Config::mstepNone) {
        RetryMission();
    } else {
        SpawnCar(nullptr, false);
    }
}

// From the pause dialog, which may be opened with no call to replay (after a refusal) or while a
// call is only on offer: neither can be retried.
void ManageMission::onClickRetryingMission() {
    // Without a dispatcher nothing can be on offer, so only the current call decides.
    const PoliceCity* dispatcher = Dispatcher();
    if (!CurrentCall() || (dispatcher && dispatcher->offering())) {
        engine::Debug::Log("ManageMission: no call to retry");
        return;
    }
    ShowControls(false);
    MissionCar::ResetPhysics();
    MissionCar::Reset(false);
    RetryMission();
}

void ManageMission::RetryMission() {
    if (!CurrentCall()) {
        engine::Debug::LogWarning("ManageMission: no call to retry");
        return;
    }
    // Written before ClearMission, while the call is known to be there.
    engine::Trace::Emit("retry").Int("id", CurrentCall()->ID);
    ClearMission();
    // Has to follow ClearMission, which ends the mission at the dispatcher.
    if (PoliceCity* dispatcher = Dispatcher()) dispatcher->MarkSuspectAgain();
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    // Called directly, so a retry has neither the jingle nor the one-second delay of an accept.
    LaunchLoadingMission();
    Current_task_Begin = true;
}

void ManageMission::onClickAbortMission() {
    // Before launch there is no mission object and no speed or traffic setting to undo, so
    // ClearMission is not needed. The cancel keeps the panel from opening after an abort made
    // within the loading delay.
    if (Config::Step == Config::stepLoadingMission) {
        CancelInvoke("LaunchLoadingMission");
        SpawnCar(nullptr, true);
        if (myLoadingMissionGui) myLoadingMissionGui->showLoadingMission(false, 0);
        if (PoliceCity* dispatcher = Dispatcher()) dispatcher->EndMission();
        engine::Trace::Emit("abort").Str("from", "loading");
    } else if (Config::MissionStep != Config::mstepNone) {
        // Saving just before placing makes the saved pose the current one, so the car stays where
        // the mission was given up instead of jumping back to where the call was accepted.
        SavePose();
        SpawnCar(nullptr, true);
        ClearMission();
        engine::Trace::Emit("abort").Str("from", "mission");
    } else {
        SpawnCar(nullptr, false);
    }
    Current_task_Begin = false;
}

void ManageMission::onClickLostEndAbort() {
    MissionCar::ResetPhysics();
    if (myLostGui) myLostGui->showLost(false);
    // Takes the mission branch after a normal loss, because Step is then stepFinFailed and
    // MissionStep is still set.
    onClickAbortMission();
    Current_task_Begin = false;
    HideRewardButtons();
}

void ManageMission::ClearMission() {
    // The call is read, its settings undone and its object removed before EndMission, so none of
    // this depends on what the dispatcher does with the current call.
    const OneRMission* call = CurrentCall();
    SetupMission(false);
    if (call) RemoveMissionObject(*call);
    ShowMapButton(true);
    if (PoliceCity* dispatcher = Dispatcher()) dispatcher->EndMission();
    MissionCar::ForceLights(false);
}

// The object goes out of sight and out of the name lookups at once, so a new attempt never
// meets the old one before it is gone at the end of the frame.
void ManageMission::RemoveMissionObject(const OneRMission& call) {
    if (call.PrefabID == 0) return;
    engine::GameObject* mission = engine::GameObject::Find(MissionObjectName(call.PrefabID));
    if (!mission) return;
    mission->SetActive(false);
    // The test set-up's object belongs to the scene and serves every attempt.
    if (DontSpawnMission && currentPrefabMission == mission) return;
    engine::Object::Destroy(mission);
}

// --- mission list and stars -----------------------------------------------------------------

void ManageMission::onClickMissionsShow() {
    if (audioClic) audioClic->Play();
    Config::Step = Config::stepShowMissions;
    // Only the control object is switched here; Config::showGUI, which ShowControls sets as well,
    // keeps its value.
    if (Config::AllControl) Config::AllControl->SetActive(false);
    if (myMissions) myMissions->showMissions(true);
}

void ManageMission::onClickMissionsHide() {
    if (audioClic) audioClic->Play();
    Config::Step = Config::stepInGameButNotReady;
    if (Config::AllControl) Config::AllControl->SetActive(true);
    if (myMissions) myMissions->showMissions(false);
}

void ManageMission::ActiveAllMissions(bool yes) {
    ShowStars(yes);
}

void ManageMission::ShowStars(bool show) {
    if (starsMain) starsMain->ActiveAllStars(show);
}

void ManageMission::ShowControls(bool show) {
    if (Config::AllControl) Config::AllControl->SetActive(show);
    Config::showGUI = show;
}

void ManageMission::ShowMapButton(bool active) {
    if (myMap) myMap->isActive = active;
}

// --- reward buttons -------------------------------------------------------------------------

void ManageMission::UpdateButton() {
    // The three time buttons do not follow the mission by themselves: they are brought up to date
    // at start and at launch, and this one also when a win dialog closes.
    ShowButtonWhile(GetTimeButton.get(), Exists(MissionObjectName(5)), "GetTimeButton");
}

void ManageMission::UpdateButton2() {
    ShowButtonWhile(GetTimeButton2.get(), CheckForAnyPlayer(), "GetTimeButton2");
}

void ManageMission::UpdateButton3() {
    ShowButtonWhile(GetTimeButton3.get(), Exists(MissionObjectName(3)), "GetTimeButton3");
}

bool ManageMission::CheckForAnyPlayer() {
    // Leaves kinds 1, 6, 7, 9, 10 and 11. With "M7-prefab" in the city, 1 and 6 are not found, 2
    // to 5 are skipped, and 7 returns true; a kind above 11 is not looked for.
    for (int n = 1; n <= 11; ++n) {
        // These kinds have their own time offers, or none.
        if (n == 2 || n == 3 || n == 4 || n == 5 || n == 8) continue;
        if (Exists(MissionObjectName(n))) return true;
    }
    return false;
}

void ManageMission::HideRewardButtons() {
    for (engine::GameObject* button :
         {CoinButton.get(), SpeedButton.get(), CarButton.get(), GetTimeButton.get(),
          GetTimeButton2.get(), GetTimeButton3.get()}) {
        if (button) button->SetActive(false);
    }
}

void ManageMission::ShowButtonWhile(engine::GameObject* button, bool show, const char* field) {
    // FindCollaborators does not look the buttons up, so an unset one stays null; it is skipped,
    // and logged only in debug mode.
    if (!button) {
        if (Config::DEBUG) Utils::Log(std::string("ManageMission: ") + field + " is not set");
        return;
    }
    button->SetActive(show);
}
