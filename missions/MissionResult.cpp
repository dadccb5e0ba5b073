/*
 * Reads the running mission's clock and passes its outcome on. Win and Lose first write a trace
 * line, then tell the manager; without a manager the outcome is still traced and a warning is
 * logged. The kind and the clock depend on the current call in Config, so it should still be set
 * when the outcome is reported.
 */
#include "missions/MissionResult.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Trace.h"
#include "missions/ArrestationMain.h"
#include "missions/GoAMain.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/ReachSpeed.h"

namespace {

ManageMission* Manager() {
    ManageMission* manager = Config::myMissionManager.get();
    if (!manager) engine::Debug::LogWarning("MissionResult: no mission lifecycle to report to");
    return manager;
}

}  // namespace

float MissionResult::TimeLeft() {
    const OneRMission* call = Config::currentRMISSION.get();
    if (!call) return 0.0f;
    switch (call->Type) {
        case Config::MissionType::Arrest:
            return ArrestationMain::Instance ? ArrestationMain::Instance->mytime : 0.0f;
        case Config::MissionType::GoA:
            return GoAMain::Instance ? GoAMain::Instance->mytime : 0.0f;
        case Config::MissionType::ReachSpeed:
            return ReachSpeed::Instance ? ReachSpeed::Instance->mytime : 0.0f;
        // Courses and escorts have no clock here, so a 0 can mean no clock as well as no time
        // left.
        default:
            return 0.0f;
    }
}

void MissionResult::Report(bool won, const char* reason, float timeLeft) {
    const OneRMission* call = Config::currentRMISSION.get();
    auto line = engine::Trace::Emit("report");
    // Without a current call the kind is written as null, so the line keeps the same fields.
    if (call) {
        line.Str("kind", OneRMission::TypeName(call->Type));
    } else {
        line.Null("kind");
    }
    line.Bool("won", won).Str("reason", reason).Float("timeLeft", timeLeft);
}

void MissionResult::Win(const char* reason, float timeLeft) {
    Report(true, reason, timeLeft);
    if (ManageMission* manager = Manager()) manager->WinMission();
}

void MissionResult::Lose(const std::string& why, const char* reason, float timeLeft) {
    // Stored before LostMission runs, so that the explanation is already in place when the manager
    // acts.
    Config::failedExplication = why;
    Report(false, reason, timeLeft);
    if (ManageMission* manager = Manager()) manager->LostMission();
}
