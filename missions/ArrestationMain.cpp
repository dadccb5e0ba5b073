/*
 * Runs one arrest call from set-up to result. Start takes the car, profile and time from the
 * current call and fills the panel; Update measures the way to the suspect, runs the clock and
 * turns the radar. Enough contact damage or the water report leads to Finish, which schedules
 * MissionOK, while the clock running out leads to missionFailed. Config::Step gates the clock, the
 * damage and the win, and isFinnished lets the arrest happen once.
 */
#include "missions/ArrestationMain.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/MissionCar.h"
#include "missions/MissionClock.h"
#include "missions/MissionResult.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"
#include "traffic/ArrestAiController.h"
#include "traffic/TrafficCar.h"

namespace {

constexpr const char* greatJob = "Great Job !";

}  // namespace

void ArrestationMain::Awake() {
    // A second controller removes its own object while the first one lives. One whose destruction
    // is already requested does not count, so its successor can take over in the same frame.
    if (Instance && Instance.get() != this && !Instance->gameObject()->destroyRequested()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ArrestationMain::Start() {
    if (engine::GameObject* car = engine::GameObject::Find("Player")) myPlayer = car->transform();
    const OneRMission* call = Config::currentRMISSION.get();
    if (call) {
        aiCar = call->ArrestCar;
        aiProfile = call->ArrestProfile;
        mytime = call->Timeleft;
    }
    if (aiCar) aiCar->myArrestMission = this;
    NeedDamage = 0.9f;
    ResetSuspectDriver();
    isFinnished = false;
    if (PoliceCity* dispatcher = Config::myPoliceDrift.get()) dispatcher->PauseTraffic(false, true);
    const bool chinese = CallTexts::Chinese();
    RefreshArrestObjectif(call ? call->Objective(chinese) : std::string());
    RefreshArrestTimeleft(mytime, true);
    RefreshArrestProfile(CallTexts::Profile(static_cast<int>(aiProfile), chinese));
    RefreshArrestProgress(0.0f);
}

// Clears what an earlier chase may have left in the driver; a car without one is skipped.
void ArrestationMain::ResetSuspectDriver() {
    ArrestAiController* driver = aiCar ? aiCar->arrestAI.get() : nullptr;
    if (!driver) return;
    driver->arrestSpeedCoef = 0.0f;
    driver->isWaitingPlayer = -1;
    driver->currentMaxSpeed = driver->originalMaxSpeed;
}

void ArrestationMain::Update() {
    const float dt = engine::Time::deltaTime();
    if (myPlayer && aiCar) {
        myParam2Point.calculParam(myPlayer->position(), aiCar->transform()->position(),
                                  myPlayer->eulerAngles().y);
    }
    // Comes after the measurement, since RunClock compares this frame's distance. The radar below
    // keeps turning when the clock stands still.
    if (Config::Step == Config::stepInGame && !isFinnished) RunClock(dt);
    RefreshArrestRadar(radar_.Turn(myParam2Point.angleXZ, dt));
}

void ArrestationMain::RunClock(float dt) {
    mytime -= dt;
    // The loss comes with up to a second left: 1.01 s less a 0.02 s frame is 0.99, which is below
    // 1. The time is zeroed first, so both the result and the display get 0.
    if (mytime < lossBelow) {
        mytime = 0.0f;
        missionFailed(CallTexts::TooSlow(CallTexts::Chinese()));
    }
    RefreshArrestTimeleft(mytime, false);
    // A loss in this frame has ended the chase.
    if (Config::Step != Config::stepInGame || !aiCar) return;
    // The status leaves Wait here, so the flight starts once.
    if (aiCar->GetArrestStatus() == Config::ArrestStatusType::Wait &&
        myParam2Point.distanceXZ < fleeDistance) {
        MissionCar::ForceLights(true);
        aiCar->SetArrestStatus(Config::ArrestStatusType::Run);
        engine::Trace::Emit("flee");
    }
}

// Contact counts only while the mission runs: a touch during the loss dialog, after the rank
// has been taken, must not win.
void ArrestationMain::SetCarDamage() {
    if (isFinnished || Config::Step != Config::stepInGame) return;
    // Each callback adds one physics step's share: at a 0.02 s step that is 0.003, so reaching 0.9
    // takes about 300 callbacks, or 6 s at one per step.
    CarDamage += damagePerSecond * engine::Time::fixedDeltaTime();
    RefreshArrestProgress(CarDamage / NeedDamage);
    if (CarDamage < NeedDamage) return;
    RefreshArrestObjectif(greatJob);
    Finish(false);
}

// Counts as an arrest whatever the damage so far; MissionOK still decides whether it becomes a
// win.
void ArrestationMain::AIFailedWater() {
    if (isFinnished) return;
    Finish(true);
}

void ArrestationMain::Finish(bool water) {
    // From here on the clock stands still and further contact or water reports are ignored, so the
    // win is reported with the time left at the arrest.
    isFinnished = true;
    if (aiCar) aiCar->ForceFinnishCrashed(water);
    engine::Trace::Emit("arrested").Bool("water", water);
    Invoke("MissionOK", winDelay, &ArrestationMain::MissionOK);
}

// A loss in the 0.8 s before (the car in deep water) stands: the win is reported only while the
// mission still runs.
void ArrestationMain::MissionOK() {
    isFinnished = true;
    if (Config::Step != Config::stepInGame) return;
    MissionResult::Win("arrested", mytime);
    EndOfMission();
}

void ArrestationMain::missionFailed(const std::string& msg) {
    MissionResult::Lose(msg, "time", mytime);
    EndOfMission();
}

// Shared by win and loss; releases the lights that were forced on when the suspect fled.
void ArrestationMain::EndOfMission() {
    if (MissionUI) MissionUI->SetActive(false);
    MissionCar::ForceLights(false);
}

void ArrestationMain::gettime() {
    MissionClock::OfferExtraTime(*this);
}

void ArrestationMain::RefreshArrestTimeleft(float t, bool forceWhite) {
    MissionClock::Show(ArrestTimeleft.get(), t, forceWhite);
}

void ArrestationMain::RefreshArrestObjectif(const std::string& m) {
    if (ArrestObjectif) ArrestObjectif->SetText(m);
}

void ArrestationMain::RefreshArrestProfile(const std::string& m) {
    if (ArrestProfile) ArrestProfile->SetText(m);
}

void ArrestationMain::RefreshArrestRadar(float a) {
    if (ArrestRadar)
        ArrestRadar->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, a));
}

void ArrestationMain::RefreshArrestProgress(float p) {
    // The contact that reaches the threshold can overshoot it, so the share is held to 1.
    if (ArrestProgress) ArrestProgress->SetFillAmount(engine::Mathf::Clamp01(p));
}
