/*
 * Measures each frame how far the player car is from the AI car on the ground plane and turns that
 * into the panel, a loss or a win. Start places the player car, clears traffic round both cars and
 * fills the panel once. Update then refreshes distance through Measure, passes it to the panel
 * methods and tests it against DistanceFailed. Both endings report through MissionResult and hide
 * EscortUI.
 */
#include "missions/FollowCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/CallTexts.h"
#include "missions/ManageMission.h"
#include "missions/MissionCar.h"
#include "missions/MissionResult.h"
#include "missions/OneRMission.h"
#include "missions/SpawnPose.h"
#include "traffic/AICarController.h"
#include "traffic/TrafficObstacle.h"

namespace {

// Height is dropped, so a difference in level between the two cars adds nothing to the distance.
engine::Vector2 Flat(const engine::Transform* t) {
    const engine::Vector3 p = t->position();
    return {p.x, p.z};
}

std::string OutrunText(bool chinese) {
    return chinese ? "你跑偏了..." : "You have been outrun...";
}

}  // namespace

void FollowCar::Start() {
    ManageMission* manager = Config::myMissionManager.get();
    if (manager && SpawnStart) {
        manager->SpawnCarMission({SpawnStart->position(), SpawnStart->rotation()});
        TrafficObstacle::ClearAround(SpawnStart->position(), clearedRadius);
    }
    isFinnish = false;
    distance = maxDistance = 0.0f;
    if (engine::GameObject* car = MissionCar::Object()) myCar = car->transform();
    if (!aiCar) engine::Debug::LogWarning("FollowCar: the escort has no car to follow");
    if (DistanceFailed <= 0.0f)
        engine::Debug::LogWarning("FollowCar: an allowed distance of nothing is lost at once");
    if (aiCar) TrafficObstacle::ClearAround(aiCar->transform()->position(), clearedRadius);
    if (myCar && aiCar) {
        v2Heli = Flat(myCar.get());
        v2Car = Flat(aiCar->transform());
        distance = std::floor((v2Heli - v2Car).magnitude()) / shownPerMetre;
    }
    const OneRMission* call = Config::currentRMISSION.get();
    RefreshEscortObjectif(call ? call->Objective(CallTexts::Chinese()) : std::string());
    RefreshEscortDistance(distance);
    RefreshEscortIndicateur(Share());
}

// A limit of zero or less gives 1, which avoids the division. Otherwise 30 of 60 gives 0.5, and
// anything past the limit stays at 1.
float FollowCar::Share() const {
    return DistanceFailed > 0.0f ? engine::Mathf::Clamp01(distance / DistanceFailed) : 1.0f;
}

void FollowCar::Measure() {
    v2Heli = Flat(myCar.get());
    v2Car = Flat(aiCar->transform());
    distance = (v2Heli - v2Car).magnitude() / shownPerMetre;
}

void FollowCar::Update() {
    if (isFinnish || Config::Step != Config::stepInGame || !myCar || !aiCar) return;
    Measure();
    RefreshEscortIndicateur(Share());
    RefreshEscortDistance(std::floor(distance));
    // Whole shown metres are compared: with 60 allowed, 60.9 still holds and 61 loses, which is
    // 91.5 m on the ground. This test comes before the arrival test, so being outrun wins out when
    // both fall in one frame.
    if (std::floor(distance) > DistanceFailed) {
        aiCar->ForceFinnish();
        TraceState("outrun");
        missionFailed(OutrunText(CallTexts::Chinese()));
        return;
    }
    if (aiCar->IsFinnished || aiCar->IsCrashed) {
        // Stops Update from measuring again or scheduling a second win while the delayed call is
        // pending.
        isFinnish = true;
        TraceState(aiCar->IsCrashed ? "crashed" : "arrived");
        Invoke("missionOK", winDelay, &FollowCar::missionOK);
        return;
    }
    maxDistance = std::max(maxDistance, distance);
    Config::currentScore = maxDistance;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", distance);
    Config::winScore = shown;
}

void FollowCar::TraceState(const char* state) const {
    engine::Trace::Emit("escort")
        .Str("state", state)
        .Float("distance", distance)
        .Float("maxDistance", maxDistance);
}

void FollowCar::missionOK() {
    // The step may have changed during the win delay; the win is then dropped.
    if (Config::Step != Config::stepInGame) return;
    MissionResult::Win("escort", 0.0f);
    if (EscortUI) EscortUI->SetActive(false);
}

void FollowCar::missionFailed(const std::string& msg) {
    MissionResult::Lose(msg, "outrun", 0.0f);
    if (EscortUI) EscortUI->SetActive(false);
}

void FollowCar::RefreshEscortObjectif(const std::string& m) {
    if (EscortObjectif) EscortObjectif->SetText(m);
}

void FollowCar::RefreshEscortDistance(float d) {
    if (!EscortDistance) return;
    EscortDistance->SetText(std::to_string(static_cast<long>(std::lround(d))) + "m");
    // With 60 allowed the border is 42, so a whole reading of 43 is red.
    const bool far = d > redShare * DistanceFailed;
    EscortDistance->SetColor(far ? engine::Color::red() : engine::Color::white());
}

// The marker moves left as the distance grows: 0 at the track's right end, 1 at its left.
void FollowCar::RefreshEscortIndicateur(float v) {
    if (!EscortClampIndicateur || !EscortIndicateur) return;
    const float width = EscortClampIndicateur->rect().width;
    engine::Vector3 at = EscortIndicateur->transform()->localPosition();
    // On a track 200 wide, a share of 0.25 puts the marker 50 to the right of the track's
    // position. Both local positions need the same parent space for this to line up.
    at.x = EscortClampIndicateur->transform()->localPosition().x - (v - 0.5f) * width;
    EscortIndicateur->transform()->SetLocalPosition(at);
}
