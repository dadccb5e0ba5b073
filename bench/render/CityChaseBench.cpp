// The frame a player sees most: the city from the chase camera behind the parked patrol car, at
// 1280 x 720 into an offscreen context (llvmpipe on a machine without a GPU), per quality preset
// as the pause dialog's slider sets it. The frame is finished (glFinish) inside the timing, so
// the software rasterizer's work counts.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "bench/support/BenchGame.h"
#include "core/Config.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiModule.h"
#include "quality/ManageQuality.h"

namespace {

// CPU time of every thread of the process (the rasterizer's threads too): on a busy machine it
// moves far less than the wall-clock time of a frame.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void SetPreset(int quality) {
    Config::Quality = quality;
    engine::GameObject* fps = engine::GameObject::Find("Fps");
    if (auto* manager = fps ? fps->GetComponent<ManageQuality>() : nullptr)
        manager->SetQuality(ManageQuality::LevelOf(quality));
}

void CityChaseFrame(benchmark::State& state) {
    BenchGame::UseOwnDataFolder();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Debug::SetQuiet(true);
    engine::PlayerPrefs::DeleteAll();
    Config::Reset();
    engine::Random::InitState(1);
    BenchGame::RegisterCity();
    engine::Runtime runtime;
    engine::GraphicsOptions options;
    options.offscreen = true;
    auto graphics = engine::GraphicsModule::Create(options);
    if (!graphics) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    runtime.AddModule(std::make_unique<engine::InputModule>());
    runtime.AddModule(std::make_unique<engine::UiModule>());
    engine::GraphicsModule* gl = runtime.AddModule(std::move(graphics));
    engine::AudioModule::Settings silent;
    silent.output = engine::AudioModule::Output::None;
    runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
    runtime.LoadSceneNow("FreeFlight");
    runtime.RunFor(3.0);  // the car placed and settled, shaders built, meshes uploaded
    SetPreset(static_cast<int>(state.range(0)));
    runtime.RunFrames(3);
    glFinish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        runtime.Frame();
        glFinish();
    }
    state.counters["cpu_ms_all_threads"] =
        (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = gl->drawCalls();
    state.SetLabel(state.range(0) < 0 ? "low" : state.range(0) == 0 ? "normal" : "high");
}
BENCHMARK(CityChaseFrame)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
