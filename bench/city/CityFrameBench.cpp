// Cost of one frame of the city as the player drives it, headless: the game logic, the physics
// steps with the player car among the static city, the chase camera and the HUD's GUI pass. The
// chase step alone is measured beside it, as the camera's share of a frame, and the city's
// distance culling per quality preset.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchGame.h"
#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "hud/CameraMove.h"
#include "quality/ManageObject.h"
#include "quality/ManageObjectDetail.h"
#include "quality/ManageQuality.h"
#include "vehicle/ControllerManager.h"

namespace {

constexpr float frameTime = 1.0f / 60.0f;

// The city loaded and settled, with the car driving in circles: gas held, steering one way.
class DrivingCity {
public:
    DrivingCity() {
        BenchGame::Reset();
        BenchGame::RegisterCity();
        BenchGame::AddHeadlessModules(runtime_);
        runtime_.LoadSceneNow("FreeFlight");
        runtime_.RunFor(1.0);
        ControllerManager::Instance()->GasButtonDown();
        ControllerManager::Instance()->LeftTurnButtonDown();
        runtime_.RunFor(2.0);
    }

    void Frame() { runtime_.Frame(frameTime); }
    void SetPreset(int quality) {
        Config::Quality = quality;
        if (auto* manager = engine::GameObject::FindObjectOfType<ManageQuality>())
            manager->SetQuality(ManageQuality::LevelOf(quality));
    }
    CameraMove* camera() const {
        return engine::GameObject::Find("Main Camera")->GetComponent<CameraMove>();
    }

private:
    engine::Runtime runtime_;
};

DrivingCity& City() {
    static DrivingCity city;
    return city;
}

void CityFrame(benchmark::State& state) {
    DrivingCity& city = City();
    for (auto _ : state) city.Frame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CityFrame)->Unit(benchmark::kMicrosecond);

void ChaseStep(benchmark::State& state) {
    CameraMove* camera = City().camera();
    for (auto _ : state) camera->ChaseStep(engine::Time::fixedDeltaTime());
}
BENCHMARK(ChaseStep)->Unit(benchmark::kMicrosecond);

// The driving city's frame at each quality preset (argument: -1 low, 0 normal, 1 high), as the
// pause dialog's slider sets it.
void CityFrameAtPreset(benchmark::State& state) {
    DrivingCity& city = City();
    city.SetPreset(static_cast<int>(state.range(0)));
    for (auto _ : state) city.Frame();
    city.SetPreset(0);
}
BENCHMARK(CityFrameAtPreset)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One distance-culling refresh of the whole city, as it runs once a second: every marker
// against the camera, every park's group against the car. Its share of the frames is this over
// sixty frames at the preset's frame cost.
void CullingRefreshPass(benchmark::State& state) {
    DrivingCity& city = City();
    city.SetPreset(static_cast<int>(state.range(0)));
    ManageObject* markers = engine::GameObject::FindObjectOfType<ManageObject>();
    const std::vector<ManageObjectDetail*> groups =
        engine::GameObject::FindObjectsOfType<ManageObjectDetail>(true);
    for (auto _ : state) {
        markers->Refresh();
        for (ManageObjectDetail* group : groups) group->Refresh();
    }
    state.counters["markers"] = static_cast<double>(
        markers->allDistanceObject.size() + markers->allDistanceObjectMini.size() +
        markers->allDistanceObjectTrack.size() + markers->allDistanceObjectMission.size());
    state.counters["groups"] = static_cast<double>(groups.size());
    city.SetPreset(0);
}
BENCHMARK(CullingRefreshPass)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
