/*
 * Runs a timed drive to a beacon: Update measures distance and bearing, refreshes the panel and,
 * while the mission is in play, lets RunClock count down and test for the end. Measure fills
 * myParam2Point, which the distance text, the radar and the goal test all read. Winning and losing
 * both go through EndOfMission.
 */
#include "missions/GoAMain.h"

#include <cmath>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/MissionCar.h"
#include "missions/MissionClock.h"
#include "missions/MissionResult.h"
#include "missions/OneRMission.h"

void GoAMain::Awake() {
    if (engine::GameObject* car = MissionCar::Object()) myPlayer = car->transform();
    // A second controller destroys itself, unless the registered one is already due for
    // destruction; then the new one takes its place.
    if (Instance && Instance.get() != this && !Instance->gameObject()->destroyRequested()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void GoAMain::Start() {
    isFinnished = false;
    const OneRMission* call = Config::currentRMISSION.get();
    mytime = call ? call->Timeleft : 0.0f;
    Measure();
    RefreshGoaObjectif(call ? call->Objective(CallTexts::Chinese()) : std::string());
    RefreshGoaDistance(myParam2Point.distanceXZ / shownPerMetre);
    RefreshGoaTimeleft(mytime, true);
    MissionCar::ForceLights(true);
}

// Without a car or a beacon the last measured values stay in use.
void GoAMain::Measure() {
    if (myPlayer && Beacon)
        myParam2Point.calculParam(myPlayer->position(), Beacon->position(),
                                  myPlayer->eulerAngles().y);
}

void GoAMain::Update() {
    const float dt = engine::Time::deltaTime();
    Measure();
    RefreshGoaDistance(myParam2Point.distanceXZ / shownPerMetre);
    // Only the clock depends on the step; distance and radar keep refreshing outside it.
    if (Config::Step == Config::stepInGame && !isFinnished) RunClock(dt);
    RefreshGoaRadar(radar_.Turn(myParam2Point.angleXZ, dt));
}

void GoAMain::RunClock(float dt) {
    mytime -= dt;
    // At 0.98 s left the clock is set to zero first, so both the reported result and the panel get
    // 0.
    if (mytime < lossBelow) {
        mytime = 0.0f;
        missionFailed(CallTexts::TooSlow(CallTexts::Chinese()));
    }
    RefreshGoaTimeleft(mytime, false);
    // EndDistance is in real metres, not the panel's: at 20 m the panel reads 11m.
    if (EndWithDistance && myParam2Point.distanceXZ < EndDistance) {
        engine::Trace::Emit("goal").Float("timeLeft", mytime);
        MissionOK();
    }
}

// One result per attempt: a goal reached in the frame the clock ran out, or a finish that falls
// after the loss, wins nothing.
void GoAMain::MissionOK() {
    if (Config::Step != Config::stepInGame) return;
    if (audioAlarm && audioAlarm->isPlaying()) audioAlarm->Stop();
    isFinnished = true;
    MissionResult::Win("goal", mytime);
    EndOfMission();
}

void GoAMain::missionFailed(const std::string& msg) {
    if (audioAlarm && audioAlarm->isPlaying()) audioAlarm->Stop();
    MissionResult::Lose(msg, "time", mytime);
    EndOfMission();
}

// Shared by both outcomes, so the lights forced on in Start are switched off either way.
void GoAMain::EndOfMission() {
    if (GoaUI) GoaUI->SetActive(false);
    MissionCar::ForceLights(false);
}

void GoAMain::GetTime() {
    MissionClock::OfferExtraTime(*this);
}

void GoAMain::RefreshGoaDistance(float d) {
    if (GoaDistance) GoaDistance->SetText(std::to_string(static_cast<int>(std::lround(d))) + "m");
}

void GoAMain::RefreshGoaTimeleft(float t, bool forceWhite) {
    MissionClock::Show(GoaTimeleft.get(), t, forceWhite);
}

void GoAMain::RefreshGoaObjectif(const std::string& m) {
    if (GoaObjectif) GoaObjectif->SetText(m);
}

void GoAMain::RefreshGoaRadar(float a) {
    if (GoaRadar) GoaRadar->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, a));
}
