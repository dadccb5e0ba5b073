#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "core/PrefKeys.h"
#include "engine/core/ConstructionScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "missions/CallPanelBuilder.h"
#include "missions/CanvasMission.h"
#include "missions/OneRMission.h"
#include "missions/OneTypeMission.h"
#include "missions/PoliceCity.h"
#include "tests/support/TraceCapture.h"
#include "traffic/TrafficCar.h"

// The dispatch on its own: a player car stand-in at the origin facing +z, the mission
// lifecycle with one spawn spot under it (free driving from the first frame), the call panel
// and a dispatcher with the calls a test gives it, stepped at 50 frames a second.
class DispatchTest : public HudTest {
protected:
    static constexpr float frame = 0.02f;

    DispatchTest() {
        PrefKeys::lang.Set("en");
        runtime.SetFrameDeltaTime(frame);
    }

    static std::shared_ptr<OneRMission> Call(int id, Config::MissionType type, int coins = 500) {
        auto call = std::make_shared<OneRMission>();
        call->ID = id;
        call->Type = type;
        call->Titre911 = "Call " + std::to_string(id);
        call->Titre911CN = "呼叫";
        call->Message911 = "Help!";
        call->Message911CN = "救命！";
        call->DefaultCoin = coins;
        call->Timeleft = 90.0f;
        return call;
    }

    void Build(std::vector<std::shared_ptr<OneRMission>> calls, std::vector<int> order) {
        engine::ConstructionScope scope;
        player = Car({0.0f, 0.0f, 0.0f});
        manager = engine::GameObject::Create("Missions")->AddComponent<ManageMission>();
        manager->allSpawnSpot = {{{0.0f, 0.0f, 0.0f}, engine::Quaternion::identity()}};
        dispatcher = engine::GameObject::Create("PoliceCity")->AddComponent<PoliceCity>();
        OneTypeMission group;
        group.allSubMission = std::move(calls);
        dispatcher->allTypeMission = {group};
        dispatcher->MissionOrderID = std::move(order);
        dispatcher->ArrestCause = {"Stolen vehicle", "Hit and run"};
        dispatcher->ArrestCauseCN = {"盗窃车辆", "肇事逃逸"};
        dispatcher->myMissionUI = panel = CallPanelBuilder::Build();
    }

    // A pooled car of the traffic, on its own: standing still where it is put.
    static TrafficCar* TrafficCarAt(const engine::Vector3& at, float yaw, bool arrestable = true) {
        engine::GameObject* go = engine::GameObject::Create("TrafficCar");
        go->SetTag("TrafficCar");
        go->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        auto* car = go->AddComponent<TrafficCar>();
        car->CanBeArrested = arrestable;
        car->MaxSpeed = 0.0f;
        return car;
    }

    void RunFor(float seconds) {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.Frame();
    }

    // The trace's events of one name, in order.
    std::vector<std::string> Events(const std::string& name) const { return trace_.Events(name); }
    static double TimeOf(const std::string& line) {
        return std::stod(line.substr(line.find("\"t\":") + 4));
    }

    static bool Press(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    static std::string TextOf(engine::Text* text) { return text ? text->text() : "<none>"; }

    engine::GameObject* player = nullptr;
    ManageMission* manager = nullptr;
    PoliceCity* dispatcher = nullptr;
    CanvasMission* panel = nullptr;

private:
    TraceCapture trace_{"dispatch"};
};
