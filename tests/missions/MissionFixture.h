#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/MissionPrefabs.h"
#include "vehicle/GyroManage.h"
#include "world/CityLayout.h"
#include "world/WorldLayers.h"

// A call of one kind launched through the mission lifecycle's Go, its mission object built from
// a small city of the test's own: goals 100 m north of the player. The player car is a floating
// box on the player's layer, moved by the test.
class MissionTest : public DispatchTest {
protected:
    static constexpr float goalNorth = 100.0f;  // m

    // Goal 0 (M1, a volume) and goal 7 (M10, reached by distance) stand 100 m north.
    static const city::CityLayout& TestCity() {
        static const city::CityLayout layout = [] {
            city::CityLayout l;
            for (int i = 0; i < 8; ++i) l.goals.push_back({i, "Goal", {0.0f, 0.0f, goalNorth}});
            return l;
        }();
        return layout;
    }

    static void RegisterPrefabs() {
        for (const MissionPrefabs::Entry& entry : MissionPrefabs::Entries()) {
            const std::string path = "mission/" + ManageMission::MissionObjectName(entry.prefab);
            if (engine::Resources::HasPrefab(path)) continue;
            engine::Resources::RegisterPrefab(
                path, [entry] { return MissionPrefabs::Build(entry, TestCity()); });
        }
    }

    // Launches a call of `type` with the mission object `prefab`: the first time into a scene
    // it builds, then after giving up the attempt before, as the pause dialog's abort does.
    void Launch(Config::MissionType type, int prefab, float timeleft = 60.0f) {
        if (player) {
            ManageMission::Current_task_Begin = false;
            manager->onClickAbortMission();
            Place({});
            runtime.Frame();
        } else {
            BuildScene();
        }
        call = Call(1, type, 700);
        call->PrefabID = prefab;
        call->Timeleft = timeleft;
        call->EarnCoin = 700;
        call->DefaultObjectif = "Go!";
        Config::currentRMISSION = call;
        runtime.Frame();
        Config::MissionStep = Config::mstepLoading;
        manager->onClickLaunchMission();
        runtime.Frame();
    }

    void BuildScene() {
        RegisterPrefabs();
        Build({}, {});
        {
            engine::ConstructionScope scope;
            player->SetLayer(city::WorldLayers::kPlayer);
            body = player->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            player->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
            lights = player->AddComponent<GyroManage>();
        }
    }

    // Puts the car at `at`, standing.
    void Place(const engine::Vector3& at) {
        player->transform()->SetPosition(at);
        body->SetVelocity(engine::Vector3::zero());
    }

    // The reasons of the `report` lines from the `from`th on, "won:reason" or "lost:reason".
    std::vector<std::string> Reports(std::size_t from = 0) const {
        std::vector<std::string> out;
        const std::vector<std::string> lines = Events("report");
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const bool won = line.find("\"won\":true") != std::string::npos;
            const auto at = line.find("\"reason\":\"") + 10;
            out.push_back(std::string(won ? "won:" : "lost:") +
                          line.substr(at, line.find('"', at) - at));
        }
        return out;
    }

    engine::Rigidbody* body = nullptr;
    GyroManage* lights = nullptr;
    std::shared_ptr<OneRMission> call;
};
