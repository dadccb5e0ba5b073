#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/GameRecorder.h"
#include "app/MemoryReport.h"
#include "app/ReplaySession.h"
#include "app/WindowProfile.h"
#include "autoplay/FrameProfile.h"
#include "engine/core/FrameClock.h"
#include "engine/core/LogFile.h"
#include "engine/ui/InputScript.h"

namespace engine {
class GraphicsModule;
class Runtime;
}  // namespace engine

// One run of the game: sets up the runtime and its back-ends from the command line, boots the
// splash scene and drives frames until the run is over. Returns the process exit code.
class GameApp {
public:
    explicit GameApp(CommandLine options) : options_(std::move(options)) {}
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    int Run();

private:
    // False, with one line on stderr, when --input names a file that is unreadable or wrong.
    bool LoadInputScript();
    // False, with one line on stderr, when --replay or --record cannot start.
    bool StartReplay();
    bool StartRecording();
    void ConnectInput(engine::Runtime& runtime);
    void PrepareDataDir();
    void OpenLog();
    void StoreQuality() const;
    void DecideDisplay();
    void AddModules(engine::Runtime& runtime);
    void Loop();
    std::optional<float> NextFrameTime(engine::Runtime& runtime);
    void WaitAfterFrame();
    void DrawOnlyTheLastFrame(engine::Runtime& runtime, float frameTime);
    void Frame(engine::Runtime& runtime, float frameTime);
    bool TimeIsUp() const;
    void RememberWindow() const;
    int Finish();

    CommandLine options_;
    std::unique_ptr<engine::LogFile> log_;
    bool wantGraphics_ = false;  // a window, or an offscreen context for a screenshot
    bool windowed_ = false;      // a visible window: real-time pacing and sound
    std::optional<engine::InputScript> script_;
    std::optional<ReplaySession> replay_;
    std::unique_ptr<GameRecorder> recorder_;
    engine::GraphicsModule* graphics_ = nullptr;
    engine::FrameClock clock_;
    engine::FrameClock::Clock::time_point frameStart_;
    struct TimedFrame {
        double busy;
        engine::GraphicsModule::FrameCost cost;
        int drawCalls;
    };
    std::optional<TimedFrame> timedFrame_;  // a counted window frame awaiting its interval
    FrameProfile profile_;
    WindowProfile windowProfile_;
    MemoryReport memory_;
};
