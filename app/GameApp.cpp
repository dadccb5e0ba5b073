#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/DisplayPlan.h"
#include "app/GameContent.h"
#include "app/GameVersion.h"
#include "app/WindowMemory.h"
#include "autoplay/Autoplay.h"
#include "channel/ChannelSdk.h"
#include "core/Health.h"
#include "core/PrefKeys.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/CacheFile.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Milestones.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/InputScriptPlayer.h"
#include "engine/ui/UiModule.h"
#include "services/ServicesContent.h"
#include "world/CityCache.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) {
    stopRequested = true;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name); value && *value) return true;
    }
    return false;
}

}  // namespace

GameApp::~GameApp() {
    engine::Debug::SetFile(nullptr);
}

int GameApp::Run() {
    // The boot split counts from here.
    if (options_.bench) engine::Milestones::Enable();
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (!options_.replayFile.empty() && !StartReplay()) return 2;
    // A recorded game's clock starts at a whole second its replay can name with --date.
    if (!options_.recordFile.empty() && !options_.date)
        options_.date = std::floor(engine::DateTime::UtcNow());
    engine::Random::InitState(options_.seed);
    engine::Debug::SetQuiet(!options_.verbose);
    if (!LoadInputScript()) return 2;
    if (options_.date) engine::DateTime::StartAt(*options_.date);
    PrepareDataDir();
    city::CityCache::UseFolder(options_.noCache ? std::filesystem::path()
                                                : engine::CacheFile::DefaultFolder("citypatrol"));
    if (!options_.traceFile.empty() && !engine::Trace::Open(options_.traceFile)) return 1;
    DecideDisplay();

    engine::PlayerPrefs::Open(options_.dataDir);
    if (!options_.recordFile.empty() && !StartRecording()) return 2;
    StoreQuality();
    channel::ChannelSdk::Configure(options_.channel);
    channel::ChannelSdk::SetVideos(options_.videos);
    if (!options_.scene.empty()) Health::nextSceneOverride = options_.scene;
    RegisterGameContent();
    if (options_.langTable) ReplaceLanguageTable(*options_.langTable);
    if (options_.autoplay) {
        Autoplay::Install({.randomInputs = options_.randomInputs,
                           .fromMenu = options_.scene.empty() || options_.scene == "Menu",
                           .miniGame = options_.autoplayMiniGame});
    }

    engine::Runtime runtime;
    AddModules(runtime);
    ConnectInput(runtime);
    engine::Application::SetHeadless(!windowed_);
    engine::Application::SetShowsPictures(graphics_ != nullptr);
    if (options_.bench) profile_.Attach(runtime);
    runtime.LoadSceneNow("health");
    Loop();
    return Finish();
}

bool GameApp::LoadInputScript() {
    if (options_.inputFile.empty()) return true;
    std::string error;
    script_ = engine::InputScript::Load(options_.inputFile, error);
    if (!script_) std::fprintf(stderr, "citypatrol: --input %s\n", error.c_str());
    return script_.has_value();
}

bool GameApp::StartReplay() {
    std::string error;
    CommandLine play;
    std::optional<ReplaySession> prepared = ReplaySession::Prepare(options_, play, error);
    if (!prepared) {
        std::fprintf(stderr, "citypatrol: --replay %s\n", error.c_str());
        return false;
    }
    replay_.emplace(std::move(*prepared));
    options_ = std::move(play);
    engine::Screen::SetResolution(replay_->header().width, replay_->header().height);
    return true;
}

// After the preferences are open and before anything changes them or the data folder.
bool GameApp::StartRecording() {
    RecordingHeader header = RecordingHeader::Capture(options_.dataDir);
    header.version = kGameVersion;
    header.args = options_.playArgs;
    header.date = engine::DateTime::FormatUtc(*options_.date);
    header.width = engine::Screen::width();
    header.height = engine::Screen::height();
    header.langTable = options_.langTable;
    if (!options_.inputFile.empty()) {
        std::ifstream in(options_.inputFile, std::ios::binary);
        header.input = std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string error;
    recorder_ = GameRecorder::Open(options_.recordFile, header, error);
    if (!recorder_) std::fprintf(stderr, "citypatrol: --record %s\n", error.c_str());
    return recorder_ != nullptr;
}

// A recording hears the devices; a replay plays in their place, so the window's own input
// cannot change the game it shows.
void GameApp::ConnectInput(engine::Runtime& runtime) {
    auto* input = runtime.GetModule<engine::InputModule>();
    if (recorder_) recorder_->Listen(input->state());
    if (replay_) input->state().SetDevicesMuted(true);
}

// Before start-up reads it, and saved, as the pause dialog's slider stores it.
void GameApp::StoreQuality() const {
    if (!options_.quality) return;
    PrefKeys::quality.Set(*options_.quality);
    engine::PlayerPrefs::Save();
}

void GameApp::PrepareDataDir() {
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir, error);
    engine::Application::SetPersistentDataPath(options_.dataDir);
    if (!error) {
        OpenLog();
        return;
    }
    engine::Debug::LogWarning("cannot create the data folder " + options_.dataDir + " (" +
                              error.message() + "); the log shows on the console only");
}

void GameApp::OpenLog() {
    std::string whyNot;
    log_ = engine::LogFile::Open(options_.dataDir, whyNot);
    if (!log_) {
        engine::Debug::LogWarning("cannot write the log file in " + options_.dataDir + " (" +
                                  whyNot + "); the log shows on the console only");
        return;
    }
    engine::Debug::SetFile(log_.get());
}

// A screenshot needs pictures even without a screen: it falls back to an offscreen context. The
// screen is looked for once, before the offscreen driver is set, which would count as one.
void GameApp::DecideDisplay() {
    const DisplayPlan plan =
        DisplayPlan::For(options_.headless, !options_.screenshotFile.empty(), HasDisplay());
    if (plan.noDisplayNotice)
        std::fprintf(stderr, "citypatrol: no display found; running headless\n");
    if (plan.offscreenDriver) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    wantGraphics_ = plan.graphics;
    windowed_ = plan.windowed;
}

// A script's actions first, so they are queued before this frame's input is applied; input next,
// so its frame-begin hook runs before anything reads this frame's input; the UI
// next, so it routes this frame's touches; the window last, so it draws the finished frame.
// Physics creates itself on first use.
void GameApp::AddModules(engine::Runtime& runtime) {
    if (script_) runtime.AddModule(std::make_unique<engine::InputScriptPlayer>(std::move(*script_)));
    if (wantGraphics_) {
        engine::GraphicsOptions graphics;
        if (windowed_) WindowMemory::Recall(graphics);
        graphics.offscreen = !windowed_;
        graphics.vsync = windowed_;
        graphics.keepFrames = !options_.screenshotFile.empty();
        if (replay_) {
            graphics.width = replay_->header().width;
            graphics.height = replay_->header().height;
        }
        auto module = engine::GraphicsModule::Create(graphics);
        // The recording says what size the game's screen was; the window only shows it.
        if (module && replay_) module->KeepScreenApart();
        if (!module && windowed_)
            std::fprintf(stderr, "citypatrol: no display found; running headless\n");
        windowed_ = windowed_ && module;
        if (module) graphics_ = module.get();
        runtime.AddModule(std::make_unique<engine::InputModule>(
            engine::InputModule::Settings{.sdlGamepads = windowed_}));
        runtime.AddModule(std::make_unique<engine::UiModule>());
        if (module) runtime.AddModule(std::move(module));
    } else {
        runtime.AddModule(std::make_unique<engine::InputModule>());
        // Nothing will draw the canvases, so their quads are not built.
        runtime.AddModule(std::make_unique<engine::UiModule>())->SetDrawing(false);
    }
    using engine::AudioModule;
    AudioModule::Settings audio;
    audio.output = windowed_ ? AudioModule::Output::Device : AudioModule::Output::None;
    runtime.AddModule(std::make_unique<AudioModule>(audio));
}

bool GameApp::TimeIsUp() const {
    return options_.seconds && engine::Time::unscaledTimeAsDouble() >= *options_.seconds - 1e-9;
}

// Headless frames are fixed, so a run replays from its seed; a window's frames follow the wall
// clock (see FrameClock), and the loop sleeps only when it is ahead of the target frame rate.
void GameApp::Loop() {
    engine::Runtime& runtime = *engine::Runtime::Current();
    while (!runtime.quitRequested() && !TimeIsUp()) {
        const std::optional<float> frameTime = NextFrameTime(runtime);
        if (!frameTime) break;
        if (recorder_) recorder_->BeginFrame(engine::Time::unscaledTimeAsDouble() + *frameTime, *frameTime);
        if (!windowed_ && graphics_) DrawOnlyTheLastFrame(runtime, *frameTime);
        Frame(runtime, *frameTime);
        memory_.Tick(engine::Time::unscaledTimeAsDouble());
        if (stopRequested) runtime.RequestQuit();
        if (windowed_) WaitAfterFrame();
    }
}

void GameApp::WaitAfterFrame() {
    const auto now = engine::FrameClock::Clock::now();
    std::this_thread::sleep_for(
        replay_ ? replay_->WaitBeforeNextFrame(engine::Time::unscaledTimeAsDouble())
                : clock_.WaitBeforeNextFrame(now, engine::Application::targetFrameRate()));
}

// A screenshot without a screen keeps the pixels of the last frame only; the frames before it
// are not drawn (the game itself runs exactly as headless).
void GameApp::DrawOnlyTheLastFrame(engine::Runtime& runtime, float frameTime) {
    const bool last = (replay_ && replay_->played()) ||
                      (options_.seconds &&
                       engine::Time::unscaledTimeAsDouble() + frameTime >= *options_.seconds - 1e-9);
    graphics_->SetDrawing(last);
    if (auto* ui = runtime.GetModule<engine::UiModule>()) ui->SetDrawing(last);
}

// Nullopt when a replay has played its last frame.
std::optional<float> GameApp::NextFrameTime(engine::Runtime& runtime) {
    const int fps = options_.frameRate.value_or(engine::Application::targetFrameRate());
    const float fixed = fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
    const auto now = engine::FrameClock::Clock::now();
    // The frame before is over: its time to this one is known now.
    if (timedFrame_) {
        const std::chrono::duration<double> interval = now - frameStart_;
        windowProfile_.Frame(interval.count(), timedFrame_->busy, timedFrame_->cost,
                             timedFrame_->drawCalls);
        timedFrame_.reset();
    }
    frameStart_ = now;
    if (replay_) return replay_->NextFrame(runtime.GetModule<engine::InputModule>()->state());
    return windowed_ ? clock_.Tick(now, fixed) : fixed;
}

// With --bench each frame is timed; the game's clock never reads these figures.
void GameApp::Frame(engine::Runtime& runtime, float frameTime) {
    if (!options_.bench) {
        runtime.Frame(frameTime);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    runtime.Frame(frameTime);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const bool counted = profile_.Frame(took.count());
    profile_.WatchPhysics(runtime);
    if (counted && windowed_ && graphics_)
        timedFrame_ = TimedFrame{took.count(), graphics_->lastFrameCost(), graphics_->drawCalls()};
}

void GameApp::RememberWindow() const {
    const engine::SdlWindow& window = graphics_->window();
    WindowMemory::Remember(window.windowedPlacement(), window.fullscreen());
}

int GameApp::Finish() {
    int code = 0;
    if (Autoplay::failed()) code = 3;
    if (!options_.screenshotFile.empty()) {
        if (!graphics_) {
            engine::Debug::LogError("no picture to save: the game has no GL context here");
            code = 1;
        } else if (!graphics_->SaveScreenshot(options_.screenshotFile)) {
            code = 1;
        }
    }
    // Values set but not yet saved reach the store at a normal exit, as players expect.
    engine::Application::NotifyQuit();
    if (windowed_) RememberWindow();
    engine::PlayerPrefs::Close();
    engine::Trace::Close();
    if (recorder_) recorder_->End(engine::Time::unscaledTimeAsDouble());
    if (replay_) replay_->Finish();
    if (options_.bench) {
        std::printf("%s", profile_.Report().c_str());
        if (windowed_) std::printf("%s", windowProfile_.Report().c_str());
    }
    if (options_.bench && graphics_) {
        std::printf("draw calls: %d\nmultisampling: %d\n", graphics_->drawCalls(),
                    engine::RenderQuality::antiAliasingInUse());
    }
    return code;
}
