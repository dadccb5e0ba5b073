/*
 * Turns the player car's entry into a trigger volume into the end of a call. OnTriggerEnter
 * filters the contact, locks the volume with isFin and schedules FIN, which hands the win to the
 * controller on the object "Mission". The kind of the current call decides whether that is GoAMain
 * or CheckMain.
 */
#include "missions/EndMission.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "hud/Clignote.h"
#include "missions/CheckMain.h"
#include "missions/GoAMain.h"
#include "missions/OneRMission.h"
#include "world/WorldLayers.h"

namespace {

using MissionType = Config::MissionType;

template <class Controller>
Controller* OnMission() {
    engine::GameObject* mission = engine::GameObject::Find("Mission");
    return mission ? mission->GetComponent<Controller>() : nullptr;
}

MissionType CallType() {
    const OneRMission* call = Config::currentRMISSION.get();
    // Without a current call the answer is Arrest, a kind that neither the trace nor FIN acts on,
    // so nothing is won.
    return call ? call->Type : MissionType::Arrest;
}

}  // namespace

void EndMission::Start() {
    isFin = false;
    myWarn = GetComponent<Clignote>();
}

void EndMission::OnTriggerEnter(engine::Collider& other) {
    if (Config::Step != Config::stepInGame) return;
    if (myWarn && !myWarn->isWarning) return;
    // isFin keeps a second collider of the car, or a new entry during the delay, from scheduling
    // FIN twice.
    if (other.gameObject()->layer() != city::WorldLayers::kPlayer || isFin) return;
    isFin = true;
    // Traced here and not in FIN, so that timeLeft is the value at the moment of entry, before the
    // delay.
    TraceEntry();
    Invoke("FIN", WaitTime, &EndMission::FIN);
    if (myWarn) myWarn->setWarning(false);
}

void EndMission::TraceEntry() const {
    if (CallType() == MissionType::GoA) {
        const GoAMain* goal = OnMission<GoAMain>();
        engine::Trace::Emit("goal").Float("timeLeft", goal ? goal->mytime : 0.0f);
    } else if (CallType() == MissionType::Checkpoint) {
        engine::Trace::Emit("finish");
    }
}

void EndMission::FIN() {
    // The step can change during the delay, and a mission that is no longer running must not be
    // won afterwards.
    if (Config::Step != Config::stepInGame) return;
    switch (CallType()) {
        case MissionType::GoA:
            if (GoAMain* goal = OnMission<GoAMain>()) {
                goal->MissionOK();
            } else {
                engine::Debug::LogWarning("EndMission: no GoAMain on \"Mission\" to finish");
            }
            break;
        case MissionType::Checkpoint:
            if (CheckMain* course = OnMission<CheckMain>()) {
                course->MissionOK();
            } else {
                engine::Debug::LogWarning("EndMission: no CheckMain on \"Mission\" to finish");
            }
            break;
        default:
            break;
    }
    // Open to another entry; a volume with a marker also needs its blinking turned on again, since
    // the entry switched it off.
    isFin = false;
}
