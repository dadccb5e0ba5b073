#include "missions/ReachSpeed.h"

#include <cmath>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/MissionCar.h"
#include "missions/MissionClock.h"
#include "missions/MissionResult.h"
#include "missions/OneRMission.h"
#include "vehicle/CarPhysics.h"

namespace {

const engine::Color objectiveGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr const char* reachedText = "达到240 km/h";

std::string NoDecimals(float v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

}  // namespace

void ReachSpeed::Awake() {
    if (Instance && Instance.get() != this && !Instance->gameObject()->destroyRequested()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ReachSpeed::Start() {
    isFinnished = false;
    isReach240 = false;
    const OneRMission* call = Config::currentRMISSION.get();
    mytime = call ? call->Timeleft : 0.0f;
    if (GOALSPEED <= 0.0f)
        engine::Debug::LogWarning("ReachSpeed: a goal speed of " + NoDecimals(GOALSPEED) +
                                  " is reached standing still");
    if (CarPhysics* car = MissionCar::Physics()) {
        lastMaxRealSpeed = car->GetRealMaxspeed();
        car->SetRealMaxspeed(raisedTopSpeed);
        raised_ = true;
    }
    RefreshSpeedObjectif(call ? call->Objective(CallTexts::Chinese()) : std::string(),
                         objectiveGreen);
    RefreshSpeedTimeleft(mytime, true);
    ShowSpeed(ShownSpeed());
}

float ReachSpeed::ShownSpeed() const {
    const CarPhysics* car = MissionCar::Physics();
    return car ? car->Speed * Config::SpeedAdjust : 0.0f;
}

void ReachSpeed::ShowSpeed(float s) {
    RefreshSpeedSpeed(s);
    RefreshSpeedIndicateur(GOALSPEED > 0.0f ? engine::Mathf::Clamp01(s / GOALSPEED) : 1.0f);
}

// A reached goal speed stops the clock and wins in the next frame; nothing may lose it in
// between. A loss in this frame ends the attempt: no goal after it.
void ReachSpeed::Update() {
    if (Config::Step != Config::stepInGame || isFinnished) return;
    // The goal speed was reached in the frame before: the win is due now.
    if (isReach240) {
        MissionOK();
        return;
    }
    mytime -= engine::Time::deltaTime();
    if (mytime < 0.0f) {
        const std::string goal = NoDecimals(GOALSPEED);
        missionFailed(CallTexts::Chinese() ? "你没有达到 " + goal + " km/h"
                                           : "You didn't reach " + goal + " km/h");
        return;
    }
    const float s = ShownSpeed();
    if (s >= GOALSPEED) ReachSpeedOK();
    RefreshSpeedTimeleft(mytime, false);
    ShowSpeed(s);
}

void ReachSpeed::ReachSpeedOK() {
    isReach240 = true;
    engine::Trace::Emit("speedReached").Float("kmh", ShownSpeed()).Float("timeLeft", mytime);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (kmh250) kmh250->SetActive(true);
    RefreshSpeedObjectif(reachedText, engine::Color::white());
}

void ReachSpeed::MissionOK() {
    if (Config::Step != Config::stepInGame) return;
    isFinnished = true;
    MissionResult::Win("speed", mytime);
    if (ReachSpeedUI) ReachSpeedUI->SetActive(false);
}

void ReachSpeed::missionFailed(const std::string& msg) {
    MissionResult::Lose(msg, "time", mytime);
    if (ReachSpeedUI) ReachSpeedUI->SetActive(false);
}

void ReachSpeed::OnDisable() {
    RestoreTopSpeed();
}

// Only the controller that raised the top speed puts it back, and only onto a car still
// there; a boost bought during the run (+50) is kept on top of the old top speed.
void ReachSpeed::RestoreTopSpeed() {
    if (!raised_) return;
    raised_ = false;
    CarPhysics* car = MissionCar::Physics();
    if (!car || car->destroyRequested() || car->gameObject()->destroyRequested()) return;
    car->SetRealMaxspeed(lastMaxRealSpeed + (car->GetRealMaxspeed() - raisedTopSpeed));
}

void ReachSpeed::GetTime() {
    MissionClock::OfferExtraTime(*this);
}

void ReachSpeed::RefreshSpeedObjectif(const std::string& m, const engine::Color& color) {
    if (!SpeedObjectif) return;
    SpeedObjectif->SetColor(color);
    SpeedObjectif->SetText(m);
}

void ReachSpeed::RefreshSpeedTimeleft(float t, bool forceWhite) {
    MissionClock::Show(SpeedTimeleft.get(), t, forceWhite);
}

void ReachSpeed::RefreshSpeedSpeed(float s) {
    if (SpeedSpeed) SpeedSpeed->SetText(NoDecimals(s) + " km/h");
}

// 0 puts the marker at the track's left end, 1 at its right end.
void ReachSpeed::RefreshSpeedIndicateur(float v) {
    if (!SpeedClampIndicateur || !SpeedIndicateur) return;
    const float width = SpeedClampIndicateur->rect().width;
    engine::Vector3 at = SpeedIndicateur->transform()->localPosition();
    at.x = SpeedClampIndicateur->transform()->localPosition().x + (v - 0.5f) * width;
    SpeedIndicateur->transform()->SetLocalPosition(at);
}
