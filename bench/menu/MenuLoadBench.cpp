// What loading the city costs: the whole build in one frame (the direct boot, `--scene
// FreeFlight`), the slices an asynchronous load spreads over frames behind the menu's loading
// panel, and the way a player goes, menu -> Play -> Go -> a playable city, headless and with an
// offscreen GL window. Wall-clock figures of a shared machine: the ratios are what to compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bench/support/BenchGame.h"
#include "core/Config.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"
#include "garage/MenuContent.h"
#include "hud/ToolBoard.h"
#include "vehicle/ControllerManager.h"
#include "world/CityGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds as a double, so fractions survive; the steady clock is not moved by changes to the
// system time.
double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A fresh process as far as the game goes, the city already generated (the first load of a
// process also generates it; every later one finds it).
bool Prepare(engine::Runtime& runtime, bool windowed) {
    BenchGame::Reset();
    BenchGame::RegisterCity();
    RegisterMenuContent();
    // Generating here keeps that work out of the wall times, whose clocks start only after Prepare
    // returns.
    city::CityGenerator::FreeFlight();
    engine::UiModule* ui = BenchGame::AddHeadlessModules(runtime);
    if (!windowed) {
        ui->SetDrawing(false);
        return true;
    }
    // The last argument 0 keeps a driver already set in the environment. It has to be in place
    // before the graphics module is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GraphicsOptions options;
    options.offscreen = true;
    auto graphics = engine::GraphicsModule::Create(options);
    // False tells the caller that there is no GL context, and it skips the benchmark with an
    // error.
    if (!graphics) return false;
    runtime.AddModule(std::move(graphics));
    return true;
}

bool Playable() {
    return Config::Step == Config::stepInGameButNotReady;
}

// True only when the object exists, carries an enabled button and the press is taken, so a caller
// can simply try again each frame until it succeeds.
bool Press(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->Press();
}

// Holds one run's figures, and in the benchmarks below also their sums over the iterations.
struct Run {
    double wallMs = 0.0;
    double longestMenuFrameMs = 0.0;
    int frames = 0;
};

// Frames until `done`, each timed.
void FramesUntil(engine::Runtime& runtime, const std::function<bool()>& done, Run& run,
                 bool menuFrames) {
    // `done` is asked before each frame, so a condition already met costs no frame. The cap of
    // 2000 frames keeps a game that never gets there from hanging the benchmark.
    for (int guard = 0; guard < 2000 && !done(); ++guard) {
        const auto start = Clock::now();
        runtime.Frame();
        const double took = Since(start);
        if (menuFrames) run.longestMenuFrameMs = std::max(run.longestMenuFrameMs, took);
        ++run.frames;
    }
}

// buildMs and wallMs count from the same start, so the wall time includes the build as well as the
// frames up to a playable city.
Run DirectBoot(engine::Runtime& runtime, double& buildMs) {
    Run run;
    const auto start = Clock::now();
    runtime.LoadSceneNow("FreeFlight");
    buildMs = Since(start);
    FramesUntil(runtime, Playable, run, false);
    run.wallMs = Since(start);
    return run;
}

Run MenuToCity(engine::Runtime& runtime) {
    Run run;
    runtime.LoadSceneNow("Menu");
    // The menu's own load and its first three frames come before the clock starts, so only the way
    // from Play onwards is counted.
    runtime.RunFrames(3);
    const auto start = Clock::now();
    Press("btPlay");
    // The condition does the work itself: it tries BtGo before each frame, and the first press
    // that takes ends the wait. Only these frames count towards the longest menu frame.
    FramesUntil(runtime, [] { return Press("BtGo"); }, run, true);
    FramesUntil(runtime, Playable, run, false);
    run.wallMs = Since(start);
    return run;
}

void Report(benchmark::State& state, const Run& total, int iterations) {
    state.counters["wall_ms"] = total.wallMs / iterations;
    state.counters["frames"] = static_cast<double>(total.frames) / iterations;
    // A direct boot times no menu frames, so its zero is left out of the report.
    if (total.longestMenuFrameMs > 0.0)
        state.counters["longest_menu_frame_ms"] = total.longestMenuFrameMs / iterations;
}

// The counters come from the clock in DirectBoot. The time the library itself prints also covers
// building the runtime and Prepare, so the two differ.
void DirectBootBench(benchmark::State& state, bool windowed) {
    Run total;
    double build = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime;
        if (!Prepare(runtime, windowed)) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        double buildMs = 0.0;
        const Run run = DirectBoot(runtime, buildMs);
        total.wallMs += run.wallMs;
        total.frames += run.frames;
        build += buildMs;
    }
    Report(state, total, static_cast<int>(state.iterations()));
    state.counters["one_frame_build_ms"] = build / static_cast<double>(state.iterations());
}

void MenuToCityBench(benchmark::State& state, bool windowed) {
    Run total;
    for (auto _ : state) {
        engine::Runtime runtime;
        if (!Prepare(runtime, windowed)) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        const Run run = MenuToCity(runtime);
        total.wallMs += run.wallMs;
        total.frames += run.frames;
        // Summing each run's longest frame makes the reported value a mean of the worst frames: 40
        // ms and 60 ms give 50, not 60.
        total.longestMenuFrameMs += run.longestMenuFrameMs;
    }
    Report(state, total, static_cast<int>(state.iterations()));
}

void DirectBootHeadless(benchmark::State& state) { DirectBootBench(state, false); }
void MenuToCityHeadless(benchmark::State& state) { MenuToCityBench(state, false); }
void DirectBootWindowed(benchmark::State& state) { DirectBootBench(state, true); }
void MenuToCityWindowed(benchmark::State& state) { MenuToCityBench(state, true); }
BENCHMARK(DirectBootHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MenuToCityHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DirectBootWindowed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MenuToCityWindowed)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each slice's wall time in its own counter, slice_0 .. slice_N, in milliseconds per build.
void CitySlices(benchmark::State& state) {
    std::vector<double> totals;
    for (auto _ : state) {
        engine::Runtime runtime;
        Prepare(runtime, false);
        engine::SceneManager::Slices slices = engine::SceneManager::MakeSlices("FreeFlight");
        // The first pass adds zeroed entries; later passes with the same number of slices keep
        // their sums.
        totals.resize(slices.size());
        engine::ConstructionScope scope;
        // The slices run in order on one scene, with no frames in between, so each figure is the
        // slice's own work.
        for (std::size_t i = 0; i < slices.size(); ++i) {
            const auto start = Clock::now();
            slices[i](runtime.activeScene());
            totals[i] += Since(start);
        }
    }
    for (std::size_t i = 0; i < totals.size(); ++i)
        state.counters["slice_" + std::to_string(i)] = totals[i] / state.iterations();
}
BENCHMARK(CitySlices)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dashboard's share of a headless city frame, the car driving in circles.
class BoardTimer : public engine::Runtime::CallbackTimer {
public:
    // Picks out the dashboard's callbacks by type, whatever object they sit on.
    bool Wants(const engine::Behaviour& behaviour) override {
        return dynamic_cast<const ToolBoard*>(&behaviour) != nullptr;
    }
    void Measured(const engine::Behaviour&, double seconds) override { total += seconds; }
    double total = 0.0;
};

void DashboardShare(benchmark::State& state) {
    engine::Runtime runtime;
    Prepare(runtime, false);
    runtime.LoadSceneNow("FreeFlight");
    runtime.RunFor(1.0);
    ControllerManager::Instance()->GasButtonDown();
    ControllerManager::Instance()->LeftTurnButtonDown();
    // Two seconds with gas and steering held bring the car into its circle before anything is
    // timed.
    runtime.RunFor(2.0);
    BoardTimer timer;
    runtime.SetCallbackTimer(&timer);
    double frames = 0.0;
    const auto start = Clock::now();
    for (auto _ : state) {
        runtime.Frame();
        ++frames;
    }
    const double frameMs = Since(start) / frames;
    // The timer is a local declared after the runtime, so it is destroyed first; detaching it
    // keeps the runtime from holding a dangling pointer.
    runtime.SetCallbackTimer(nullptr);
    state.counters["frame_us"] = frameMs * 1000.0;
    state.counters["board_us"] = timer.total * 1e6 / frames;
    // Seconds times 1000 for milliseconds and 100 for percent make the 1e5. With 0.03 s over 3000
    // frames of 2 ms, the board takes 10 us a frame, or 0.5 percent.
    state.counters["board_percent"] = timer.total * 1e5 / frames / frameMs;
}
BENCHMARK(DashboardShare)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
