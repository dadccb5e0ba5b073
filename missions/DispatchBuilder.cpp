/*
 * Assembles the call dispatcher on one new object: first its data from the call book, then its
 * sounds, then the screen parts, and last the places of the calls. The dispatcher keeps what the
 * other builders return, while the mission manager receives the reward buttons, a sound source and
 * the place objects as children.
 */
#include "missions/DispatchBuilder.h"

#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "missions/ArrestBeacon.h"
#include "missions/CallBook.h"
#include "missions/CallPanelBuilder.h"
#include "missions/CanvasMission.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "missions/PoliceCity.h"

PoliceCity* DispatchBuilder::Build(const city::CityLayout& layout, ManageMission& manager) {
    engine::GameObject* holder = engine::GameObject::Create(objectName);
    auto* dispatcher = holder->AddComponent<PoliceCity>();
    dispatcher->allTypeMission = CallBook::Groups(layout);
    dispatcher->MissionOrderID = CallBook::Order();
    // The two cause lists and the marker materials run in parallel, so a new cause has to go into
    // all three at the same position.
    dispatcher->ArrestCause = CallBook::Causes(false);
    dispatcher->ArrestCauseCN = CallBook::Causes(true);
    dispatcher->matArrestBeacon = CallBook::CauseMaterials();
    dispatcher->InstructionBegin = DialogWidgets::Sound(holder, engine::AudioClipSynth::Ring());
    dispatcher->InstructionBegin->SetLoop(true);
    dispatcher->InstructionEnd = DialogWidgets::Sound(holder, engine::AudioClipSynth::Click());
    dispatcher->myMissionUI = CallPanelBuilder::Build();
    dispatcher->myArrestBeacon = CallPanelBuilder::BuildArrestBeacon();
    CallPanelBuilder::BuildRewardButtons(manager);
    // A manager that already has a sound source keeps it and gets no second one.
    if (!manager.GetComponent<engine::AudioSource>())
        DialogWidgets::Sound(manager.gameObject(), engine::AudioClipSynth::Jingle());
    // Has to follow the assignment of the groups, because it walks allTypeMission; before that it
    // would find no calls and create no places.
    AddCallPlaces(*dispatcher, manager);
    return dispatcher;
}

// The arrest has no place of its own: its suspect is found among the traffic.
void DispatchBuilder::AddCallPlaces(const PoliceCity& dispatcher, ManageMission& manager) {
    for (const OneTypeMission& group : dispatcher.allTypeMission) {
        for (const auto& call : group.allSubMission) {
            if (call->Type == Config::MissionType::Arrest) continue;
            // A call with ID 7 becomes the object "Call7".
            std::string name = "Call";
            name += std::to_string(call->ID);
            engine::GameObject* place = engine::GameObject::Create(name, manager.transform());
            place->transform()->SetPosition(call->position);
        }
    }
}
