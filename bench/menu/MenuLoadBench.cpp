// What loading the city costs, headless: the whole build in one frame (the direct boot), and
// each of the slices an asynchronous load spreads over frames behind the menu's loading panel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/Config.h"
#include "core/CoreContent.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiModule.h"
#include "scenes/FreeFlightContent.h"
#include "services/ServicesContent.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

namespace {

void Prepare(engine::Runtime& runtime) {
    engine::Debug::SetQuiet(true);
    engine::PlayerPrefs::DeleteAll();
    Config::Reset();
    engine::Screen::SetResolution(1280, 720);
    engine::Screen::SetDpi(320.0f);
    RegisterServicesContent();
    RegisterCoreContent();
    RegisterWorldContent();
    RegisterVehicleContent();
    RegisterFreeFlightContent();
    runtime.AddModule(std::make_unique<engine::InputModule>());
    runtime.AddModule(std::make_unique<engine::UiModule>());
    engine::AudioModule::Settings silent;
    silent.output = engine::AudioModule::Output::None;
    runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
}

// Each slice's wall time in its own counter, slice_0 .. slice_N, in milliseconds per build.
void CitySlices(benchmark::State& state) {
    std::vector<double> totals;
    for (auto _ : state) {
        engine::Runtime runtime;
        Prepare(runtime);
        engine::Scene scene("FreeFlight");
        engine::SceneManager::Slices slices = engine::SceneManager::MakeSlices("FreeFlight");
        totals.resize(slices.size());
        engine::ConstructionScope scope(&scene);
        for (std::size_t i = 0; i < slices.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            slices[i](scene);
            totals[i] += std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - start)
                             .count();
        }
    }
    for (std::size_t i = 0; i < totals.size(); ++i)
        state.counters["slice_" + std::to_string(i)] = totals[i] / state.iterations();
}
// The first load of a process also generates the city; later ones find it generated.
BENCHMARK(CitySlices)->Name("FirstCitySlices")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CitySlices)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
