/*
 * Runs a course from its start to a win or a loss. Start places the car and lights the first ring.
 * validCheckPoint then moves the lit ring and the radar's goal one link along nextCheck, and after
 * the last ring ArmFinish switches on the finish marker instead. Update turns the radar towards
 * the goal while the step is stepInGame and isFinnished is false. The ends go through
 * MissionResult: MissionOK wins, while Touch and missionFailed both lose through Fail.
 */
#include "missions/CheckMain.h"

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/Clignote.h"
#include "missions/CallTexts.h"
#include "missions/CheckWarn.h"
#include "missions/ManageMission.h"
#include "missions/MissionCar.h"
#include "missions/MissionResult.h"
#include "missions/OneRMission.h"
#include "missions/SpawnPose.h"

namespace {

const engine::Color objectiveGreen{0.0f, 1.0f, 0.0f, 1.0f};

std::string TouchedText(bool chinese) {
    return chinese ? "你碰到了障碍" : "You have touched a cone";
}

}  // namespace

void CheckMain::Awake() {
    // Without a car myPlayer is left as it was, and Update returns early while it is empty.
    if (engine::GameObject* car = MissionCar::Object()) myPlayer = car->transform();
}

void CheckMain::Start() {
    ManageMission* manager = Config::myMissionManager.get();
    if (manager && SpawnStart)
        manager->SpawnCarMission({SpawnStart->position(), SpawnStart->rotation()});
    currentCheck = firstCheck;
    isFinnished = false;
    const OneRMission* call = Config::currentRMISSION.get();
    RefreshCheckObjectif(call ? call->Objective(CallTexts::Chinese()) : std::string(),
                         objectiveGreen);
    // Without rings currentCheck is null, so validCheckPoint does nothing and the course can go
    // straight to its finish.
    if (!firstCheck) {
        engine::Debug::LogWarning("CheckMain: the course has no rings; its finish is armed");
        ArmFinish();
        return;
    }
    RadarGoal = firstCheck->transform()->position();
    firstCheck->startClignote();
}

void CheckMain::Update() {
    if (Config::Step != Config::stepInGame || isFinnished || !myPlayer) return;
    myParam2Point.calculParam(myPlayer->position(), RadarGoal, myPlayer->eulerAngles().y);
    RefreshCheckRadar(radar_.Turn(myParam2Point.angleXZ, engine::Time::deltaTime()));
}

void CheckMain::validCheckPoint() {
    if (Config::Step != Config::stepInGame || !currentCheck) return;
    // This also clears the ring's isActive, so a second collider of the car entering the same ring
    // cannot count it twice.
    currentCheck->stopClignote(true);
    ++passed_;
    // passed_ is raised first, so the index counts from 1: the first of three rings reports 1 of
    // 3.
    engine::Trace::Emit("checkpoint").Int("index", passed_).Int("of", RingCount());
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (!currentCheck->nextCheck) {
        ArmFinish();
        return;
    }
    currentCheck = currentCheck->nextCheck;
    currentCheck->startClignote();
    RadarGoal = currentCheck->transform()->position();
}

void CheckMain::ArmFinish() {
    if (myEndWarn) {
        myEndWarn->setWarning(true);
    } else {
        engine::Debug::LogWarning("CheckMain: the course has no finish marker to arm");
    }
    // Stops the radar in Update. Touch looks only at the step, so a cone hit between the last ring
    // and the finish still loses.
    isFinnished = true;
    const bool chinese = CallTexts::Chinese();
    RefreshCheckObjectif(chinese ? MessageEndCN : MessageEnd, engine::Color::white());
}

int CheckMain::RingCount() const {
    int count = 0;
    // Needs a chain that ends in a ring without nextCheck; a chain linked back on itself would
    // never finish counting.
    for (const CheckWarn* ring = firstCheck.get(); ring; ring = ring->nextCheck.get()) ++count;
    return count;
}

void CheckMain::TouchCone() {
    Touch("cone");
}

void CheckMain::TouchGrass() {
    Touch("grass");
}

void CheckMain::Touch(const char* reason) {
    if (Config::Step != Config::stepInGame) return;
    Fail(TouchedText(CallTexts::Chinese()), reason);
}

void CheckMain::missionFailed(const std::string& msg) {
    Fail(msg, "cone");
}

void CheckMain::Fail(const std::string& msg, const char* reason) {
    MissionResult::Lose(msg, reason, 0.0f);
    if (CheckpointUI) CheckpointUI->SetActive(false);
}

void CheckMain::getStar() {
    if (audioStar) audioStar->Play();
    Config::currentScore += 1.0f;
    engine::Trace::Emit("courseStar").Int("count", ++stars_);
}

void CheckMain::MissionOK() {
    // SpawnEnd is optional: without it the two forced values in Config keep what they held before.
    if (SpawnEnd) {
        Config::ForcePositionCopter = SpawnEnd->position();
        Config::ForceRotationCopter = SpawnEnd->rotation();
    }
    isFinnished = true;
    MissionResult::Win("finish", 0.0f);
    if (CheckpointUI) CheckpointUI->SetActive(false);
}

void CheckMain::RefreshCheckObjectif(const std::string& m, const engine::Color& color) {
    if (!CheckObjectif) return;
    CheckObjectif->SetColor(color);
    CheckObjectif->SetText(m);
}

void CheckMain::RefreshCheckRadar(float a) {
    if (CheckRadar)
        CheckRadar->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, a));
}
