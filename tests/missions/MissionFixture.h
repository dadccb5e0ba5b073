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
    // The city's own mission objects again, for the tests that play the whole game after.
    ~MissionTest() override { MissionPrefabs::Register(); }

    static constexpr float goalNorth = 100.0f;  // m

    // Goal 0 (M1, a volume) and goal 7 (M10, reached by distance) stand 100 m north.
    static const city::CityLayout& TestCity() {
        static const city::CityLayout layout = [] {
            city::CityLayout l;
            for (int i = 0; i < 8; ++i) l.goals.push_back({i, "Goal", {0.0f, 0.0f, goalNorth}});
            for (int i = 0; i < 3; ++i) l.courses.push_back(Course(i));
            return l;
        }();
        return layout;
    }

    // Three rings 50 m apart up the z axis from a start at the origin, cones 3.65 m either side
    // of each, grass right of the second, a star between the first two, the finish at 200 m.
    // Course 1 has no rings.
    static city::CheckpointCourse Course(int id) {
        city::CheckpointCourse c;
        c.id = id;
        c.start = {{0.0f, 0.0f, 0.0f}, 0.0f};
        if (id != 1) {
            for (float z : {ringZ[0], ringZ[1], ringZ[2]}) {
                c.gates.push_back({{{0.0f, 0.0f, z}, 0.0f}, 6.5f});
                c.cones.push_back({3.65f, 0.0f, z});
                c.cones.push_back({-3.65f, 0.0f, z});
            }
            c.grass.push_back({{5.0f, 0.0f, ringZ[1]}, {3.0f, 0.3f, 24.0f}, 0.0f});
            c.stars.push_back({0.0f, 1.2f, 75.0f});
        }
        c.finish = {{0.0f, 0.0f, finishZ}, 0.0f};
        c.end = {{0.0f, 0.5f, finishZ + 20.0f}, 90.0f};
        return c;
    }
    static constexpr float ringZ[3] = {50.0f, 100.0f, 150.0f};
    static constexpr float finishZ = 200.0f;

    // Over whatever the process registered before: the city's own, in a run of every test.
    static void RegisterPrefabs() {
        for (const MissionPrefabs::Entry& entry : MissionPrefabs::Entries()) {
            const std::string path = "mission/" + ManageMission::MissionObjectName(entry.prefab);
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
