#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "app/GameContent.h"
#include "channel/ChannelSdk.h"
#include "core/Health.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UiModule.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

}  // namespace

int GameApp::Run() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine::Random::InitState(options_.seed);
    if (!PrepareDataDir()) return 1;
    if (!options_.traceFile.empty() && !engine::Trace::Open(options_.traceFile)) return 1;

    engine::PlayerPrefs::Open(options_.dataDir);
    channel::ChannelSdk::Configure(options_.channel);
    if (!options_.scene.empty()) Health::nextSceneOverride = options_.scene;
    RegisterGameContent();

    engine::Runtime runtime;
    engine::Application::SetHeadless(!windowed_);
    AddModules(runtime);
    runtime.LoadSceneNow("health");
    Loop();
    // Values set but not yet saved reach the store at a normal exit, as players expect.
    engine::PlayerPrefs::Close();
    engine::Trace::Close();
    return 0;
}

// Input first, so its frame-begin hook runs before anything reads this frame's input; the UI
// next, so it routes this frame's touches. Physics creates itself on first use.
void GameApp::AddModules(engine::Runtime& runtime) const {
    runtime.AddModule(std::make_unique<engine::InputModule>(engine::InputModule::Settings{.sdlGamepads = windowed_}));
    runtime.AddModule(std::make_unique<engine::UiModule>());
    using engine::AudioModule;
    AudioModule::Settings audio;
    audio.output = windowed_ ? AudioModule::Output::Device : AudioModule::Output::None;
    runtime.AddModule(std::make_unique<AudioModule>(audio));
}

bool GameApp::PrepareDataDir() {
    std::error_code error;
    std::filesystem::create_directories(options_.dataDir, error);
    if (error) {
        engine::Debug::LogWarning("cannot create the data folder " + options_.dataDir + " (" +
                                  error.message() + "); progress is kept in memory only");
    }
    engine::Application::SetPersistentDataPath(options_.dataDir);
    return true;
}

bool GameApp::TimeIsUp() const {
    return options_.seconds && engine::Time::unscaledTimeAsDouble() >= *options_.seconds - 1e-9;
}

void GameApp::Loop() {
    engine::Runtime& runtime = *engine::Runtime::Current();
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!runtime.quitRequested() && !TimeIsUp()) {
        const int fps = engine::Application::targetFrameRate();
        const float frameTime = fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
        runtime.Frame(frameTime);
        if (stopRequested) runtime.RequestQuit();
        if (windowed_) {
            // Wall-clock pacing only; the game's own clock is the simulated one.
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frameTime));
            std::this_thread::sleep_until(nextFrame);
        }
    }
}
