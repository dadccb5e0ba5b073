// The painting tool's costs: one frame of a stroke in the garage's paint view with 0, 500 or 999
// stamps (and up to 40 more) waiting for the flatten, on the CPU (headless: the canvas is drawn
// only when read) and on GL (each new stamp is drawn once, the canvas is shown every frame), and
// the flatten of 999 stamps with the JPEG save, fsync included, on the CPU path. The city's
// frame to compare with is bench_city's CityFrame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Config.h"
#include "core/CoreContent.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiModule.h"
#include "garage/CamGarage.h"
#include "garage/PaintMenu.h"
#include "garage/TexturePainter.h"
#include "scenes/FreeFlightContent.h"
#include "scenes/GarageSceneContent.h"
#include "services/ServicesContent.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

namespace {

using engine::Input;
using engine::Vector2;

constexpr Vector2 flank{600.0f, 335.0f};  // on the car in the paint view at 1280 x 720
constexpr int kStrokeFrames = 40;

// The garage in its paint view with the pointer held on the car.
class PaintingGarage {
public:
    explicit PaintingGarage(bool gl) {
        engine::Debug::SetQuiet(true);
        engine::PlayerPrefs::DeleteAll();
        Config::Reset();
        engine::Screen::SetResolution(1280, 720);
        const auto folder =
            std::filesystem::temp_directory_path() / ("bench-garage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        RegisterServicesContent();
        RegisterCoreContent();
        RegisterWorldContent();
        RegisterVehicleContent();
        RegisterFreeFlightContent();
        RegisterGarageSceneContent();
        runtime_.AddModule(std::make_unique<engine::InputModule>());
        auto* ui = runtime_.AddModule(std::make_unique<engine::UiModule>());
        if (gl) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            engine::GraphicsOptions options;
            options.offscreen = true;
            if (auto graphics = engine::GraphicsModule::Create(options))
                runtime_.AddModule(std::move(graphics));
            else
                failed_ = true;
        } else {
            ui->SetDrawing(false);
        }
        engine::AudioModule::Settings silent;
        silent.output = engine::AudioModule::Output::None;
        runtime_.AddModule(std::make_unique<engine::AudioModule>(silent));
        runtime_.LoadSceneNow("Garage");
        runtime_.RunFor(0.5);
        CamGarage::Instance->SelectCustumView(4);
        CamGarage::Instance->myPainter->BeginPaint();
        runtime_.RunFor(1.0);
        Input::InjectMouseMove(flank);
        Input::InjectMouseButtonDown(0);
        runtime_.Frame();
    }
    bool failed() const { return failed_; }
    TexturePainter& painter() { return *CamGarage::Instance->myPainter->myTexturePainter; }

    // Strokes on (one stamp a frame) until `pending` stamps wait.
    void FillTo(int pending) {
        while (static_cast<int>(painter().allBrushes.size()) < pending) Frame();
    }
    void Frame() {
        wobble_ = -wobble_;
        Input::InjectMouseMove(flank + Vector2(wobble_, 0.0f));
        runtime_.Frame();
        // The stamps wait: no flatten comes in the middle of a measurement.
        painter().brushCounter = 0;
    }

private:
    engine::Runtime runtime_;
    bool failed_ = false;
    float wobble_ = 1.0f;
};

void StrokeFrame(benchmark::State& state) {
    const int pending = static_cast<int>(state.range(0));
    const bool gl = state.range(1) == 1;
    PaintingGarage garage(gl);
    if (garage.failed()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    garage.FillTo(pending);
    // The stroke goes on as a player's does, a stamp a frame: the measured frames find
    // `pending` to `pending` + kStrokeFrames stamps waiting.
    for (auto _ : state) {
        garage.Frame();
        if (gl) glFinish();  // the software rasterizer works when flushed; count its time
    }
    state.SetLabel(gl ? "GL" : "CPU");
}
BENCHMARK(StrokeFrame)
    ->ArgsProduct({{0, 500, 999}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kStrokeFrames)
    ->Repetitions(3);

// What the save button costs on a headless run: 999 stamps drawn on the CPU into the 1024
// canvas, read back, encoded and written with fsync.
void FlattenAndSave(benchmark::State& state) {
    PaintingGarage garage(false);
    const auto file =
        std::filesystem::path(engine::Application::persistentDataPath()) / "bench.jpg";
    for (auto _ : state) {
        state.PauseTiming();
        garage.FillTo(999);
        state.ResumeTiming();
        benchmark::DoNotOptimize(garage.painter().SaveTextureOnHDD(file));
    }
}
BENCHMARK(FlattenAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
