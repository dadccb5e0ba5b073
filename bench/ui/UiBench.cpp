// CPU cost of the UI per frame: layout and draw-list building for a canvas of 500 widgets with
// text at 1280 × 720, pointer routing over it, and an immediate-mode pass. Rendering the list
// is the GL back-end's cost and is measured there.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

constexpr int kWidgets = 500;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

const char* const kLabels[] = {"REWARD : <color=lime>900</color>",
                               "接受 <size=20>(17)</size>",
                               "Great Job !",
                               "总里程 : 12.5 km",
                               "Next Rank in <color=orange>$1100</color>",
                               "警察 911"};

struct Hud {
    Runtime runtime;
    UiModule* ui = nullptr;
    std::vector<Text*> texts;

    Hud() {
        Debug::SetQuiet(true);
        Screen::SetResolution(1280, 720);
        ui = runtime.AddModule(std::make_unique<UiModule>());
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {800, 480};
        // A grid of 25 × 20 panels, each with a label, as a dense menu would be.
        for (int i = 0; i < kWidgets; ++i) {
            GameObject* panel = GameObject::Create("Panel" + std::to_string(i), root->transform());
            panel->AddComponent<Image>()->SetColor(Color(0.2f, 0.2f, 0.2f, 0.8f));
            panel->AddComponent<Button>();
            RectTransform* rt = RectTransform::Of(panel);
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            rt->SetAnchoredPosition({(i % 25) * 32.0f, (i / 25) * 24.0f});
            rt->SetSizeDelta({30, 22});
            GameObject* label = GameObject::Create("Label", panel->transform());
            Text* text = label->AddComponent<Text>();
            text->SetText(kLabels[i % 6]);
            text->SetFontSize(12);
            RectTransform* lr = RectTransform::Of(label);
            lr->SetAnchors({0, 0}, {1, 1});
            lr->SetSizeDelta({0, 0});
            texts.push_back(text);
        }
        ui->BuildCanvases();  // warm the glyph atlas
    }
};

void ReportPerFrame(benchmark::State& state, std::size_t quads) {
    state.counters["quads"] = static_cast<double>(quads);
    // Percent of a 60 Hz frame, from the mean time per iteration.
    state.counters["pct_of_frame"] = benchmark::Counter(
        kFrameBudgetSeconds / 100.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CanvasFrameStatic(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        hud.ui->BuildCanvases();
        benchmark::DoNotOptimize(hud.ui->drawList().size());
    }
    ReportPerFrame(state, hud.ui->drawList().size());
}
BENCHMARK(BM_CanvasFrameStatic)->Unit(benchmark::kMicrosecond);

// A HUD where a tenth of the labels (timers, speed, counters) change text every frame.
void BM_CanvasFrameTenthOfTextsChanging(benchmark::State& state) {
    Hud hud;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kWidgets; i += 10)
            hud.texts[i]->SetText(std::to_string(frame % 1000) + " km/h");
        hud.ui->BuildCanvases();
        benchmark::DoNotOptimize(hud.ui->drawList().size());
    }
    ReportPerFrame(state, hud.ui->drawList().size());
}
BENCHMARK(BM_CanvasFrameTenthOfTextsChanging)->Unit(benchmark::kMicrosecond);

// The worst case: every label is laid out again each frame.
void BM_CanvasFrameAllTextsChanging(benchmark::State& state) {
    Hud hud;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kWidgets; ++i) hud.texts[i]->SetText(kLabels[(i + frame) % 6]);
        hud.ui->BuildCanvases();
        benchmark::DoNotOptimize(hud.ui->drawList().size());
    }
    ReportPerFrame(state, hud.ui->drawList().size());
}
BENCHMARK(BM_CanvasFrameAllTextsChanging)->Unit(benchmark::kMicrosecond);

// A whole runtime frame (input, callbacks, canvas, GUI pass) with the static canvas.
void BM_RuntimeFrameWithCanvas(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) hud.runtime.Frame();
    ReportPerFrame(state, hud.ui->drawList().size());
}
BENCHMARK(BM_RuntimeFrameWithCanvas)->Unit(benchmark::kMicrosecond);

void BM_TapRoutedOverCanvas(benchmark::State& state) {
    Hud hud;
    int clicks = 0;
    for (auto _ : state) {
        hud.ui->eventSystem().Tap(0, {640, 360});
        ++clicks;
    }
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_TapRoutedOverCanvas)->Unit(benchmark::kMicrosecond);

class GuiPanel : public Behaviour {
public:
    int frame = 0;
    void OnGUI() override {
        ++frame;
        for (int i = 0; i < 50; ++i) {
            const Rect r{(i % 10) * 120.0f, (i / 10) * 60.0f, 110, 50};
            if (i % 2)
                GUI::Button(r, "Go " + std::to_string(i));
            else
                GUI::Label(r, std::to_string(frame % 300) + " km/h");
        }
    }
};

void BM_ImmediateGuiPassFiftyControls(benchmark::State& state) {
    Debug::SetQuiet(true);
    Screen::SetResolution(1280, 720);
    Runtime runtime;
    UiModule* ui = runtime.AddModule(std::make_unique<UiModule>());
    GameObject::Create("Gui")->AddComponent<GuiPanel>();
    runtime.Frame();
    for (auto _ : state) runtime.Frame();
    ReportPerFrame(state, ui->drawList().size());
}
BENCHMARK(BM_ImmediateGuiPassFiftyControls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
