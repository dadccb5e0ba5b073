#pragma once

#include "app/CommandLine.h"
#include "app/MemoryReport.h"
#include <optional>

#include "autoplay/FrameProfile.h"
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
    int Run();

private:
    // False, with one line on stderr, when --input names a file that is unreadable or wrong.
    bool LoadInputScript();
    void PrepareDataDir() const;
    void StoreQuality() const;
    void DecideDisplay();
    void AddModules(engine::Runtime& runtime);
    void Loop();
    void Frame(engine::Runtime& runtime, float frameTime);
    bool TimeIsUp() const;
    int Finish();

    CommandLine options_;
    bool wantGraphics_ = false;  // a window, or an offscreen context for a screenshot
    bool windowed_ = false;      // a visible window: real-time pacing and sound
    std::optional<engine::InputScript> script_;
    engine::GraphicsModule* graphics_ = nullptr;
    FrameProfile profile_;
    MemoryReport memory_;
};
