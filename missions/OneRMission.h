#pragma once

#include <string>

#include "core/Config.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class TrafficCar;

// One 911 call of the city. The scene data fill in the texts, the kind, the reward of the kinds
// that have a fixed one, the mission object and its settings; the dispatcher writes the fields
// of the current offer (reward, limit text, an arrest's message, profile and suspect).
class OneRMission {
public:
    using MissionType = Config::MissionType;
    using ProfileType = Config::ProfileType;

    int ID = 0;
    MissionType Type = MissionType::Arrest;
    std::string Titre911, Titre911CN;
    std::string DefaultObjectif, DefaultObjectifCN;
    // The time limit of Arrest, GoA and ReachSpeed calls is written into the current language's.
    std::string SecondObjectif, SecondObjectifCN;
    std::string Message911, Message911CN;  // composed by the dispatcher for Arrest
    int DefaultCoin = 0;                   // every kind but Arrest
    bool Traffic = true;                   // traffic stays out during the mission
    float Speed = 0.0f;                    // km/h cap on the car during the mission; 0 = unchanged
    int PrefabID = 0;                      // mission object "mission/M" + n + "-prefab"; 0 = none
    float Timeleft = 0.0f;                 // s; computed for GoA
    float goalDistance = 0.0f;             // m, in 3D, that set a GoA call's limit; else 0
    // The call's place in the city: the goal of a GoA call, whose distance sets its limit, and
    // where the map marks the call.
    engine::Vector3 position;

    int EarnCoin = 0;
    ProfileType ArrestProfile = ProfileType::Calm;
    engine::Ref<TrafficCar> ArrestCar;
    // The cause drawn for the current arrest offer, kept so a retry can mark a suspect again.
    int ArrestCauseIndex = 0;

    std::string Title(bool chinese) const { return chinese ? Titre911CN : Titre911; }
    std::string Objective(bool chinese) const {
        return chinese ? DefaultObjectifCN : DefaultObjectif;
    }
    std::string Second(bool chinese) const { return chinese ? SecondObjectifCN : SecondObjectif; }
    std::string Message(bool chinese) const { return chinese ? Message911CN : Message911; }

    // The kind as the trace names it.
    static const char* TypeName(MissionType type);
};
