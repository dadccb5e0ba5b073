#include "missions/ArrestationMain.h"

#include "core/Utils.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/ManageMission.h"
#include "missions/MissionCar.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"
#include "traffic/ArrestAiController.h"
#include "traffic/TrafficCar.h"

namespace {

constexpr const char* greatJob = "Great Job !";
constexpr const char* extraTimeTip = "成功增加时间";

engine::Color Blink(float t) {
    // The colour flips every 1/1.5 s: white on odd steps, red on even ones.
    const int k = engine::Mathf::RoundToInt(t * 1.5f);
    return k % 2 != 0 ? engine::Color::white() : engine::Color::red();
}

}  // namespace

void ArrestationMain::Awake() {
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
    if (Config::Step == Config::stepInGame && !isFinnished) RunClock(dt);
    radarAngle_ = engine::Mathf::LerpAngle(radarAngle_, -myParam2Point.angleXZ, radarSpeed * dt);
    RefreshArrestRadar(radarAngle_);
}

void ArrestationMain::RunClock(float dt) {
    mytime -= dt;
    if (mytime < lossBelow) {
        mytime = 0.0f;
        missionFailed(CallTexts::TooSlow(CallTexts::Chinese()));
    }
    RefreshArrestTimeleft(mytime, false);
    // A loss in this frame has ended the chase.
    if (Config::Step != Config::stepInGame || !aiCar) return;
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
    CarDamage += damagePerSecond * engine::Time::fixedDeltaTime();
    RefreshArrestProgress(CarDamage / NeedDamage);
    if (CarDamage < NeedDamage) return;
    RefreshArrestObjectif(greatJob);
    Finish(false);
}

void ArrestationMain::AIFailedWater() {
    if (isFinnished) return;
    Finish(true);
}

void ArrestationMain::Finish(bool water) {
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
    if (ManageMission* manager = Config::myMissionManager.get()) manager->WinMission();
    EndOfMission();
}

void ArrestationMain::missionFailed(const std::string& msg) {
    Config::failedExplication = msg;
    if (ManageMission* manager = Config::myMissionManager.get()) manager->LostMission();
    EndOfMission();
}

void ArrestationMain::EndOfMission() {
    if (MissionUI) MissionUI->SetActive(false);
    MissionCar::ForceLights(false);
}

// The channel keeps the callback until the next video, so it may run after this mission has
// gone: it then grants nothing.
void ArrestationMain::gettime() {
    engine::Ref<ArrestationMain> self = this;
    RewardedOffer::Request(RewardedOffer::time, [self] {
        ArrestationMain* mission = self.get();
        if (!mission) return;
        mission->mytime += extraTime;
        RewardedOffer::Record(RewardedOffer::time, static_cast<int>(extraTime));
        if (Constant* services = Constant::instance.get()) services->showTip(extraTimeTip);
    });
}

void ArrestationMain::RefreshArrestTimeleft(float t, bool forceWhite) {
    if (!ArrestTimeleft) return;
    ArrestTimeleft->SetText(Utils::FormatSeconds(t));
    const bool blinking = !forceWhite && t <= blinkBelow;
    ArrestTimeleft->SetColor(blinking ? Blink(t) : engine::Color::white());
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
    if (ArrestProgress) ArrestProgress->SetFillAmount(engine::Mathf::Clamp01(p));
}
