#pragma once

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

// One run of the game: sets up the runtime and its back-ends from the command line, boots the
// splash scene and drives frames until the run is over. Returns the process exit code.
class GameApp {
public:
    explicit GameApp(CommandLine options) : options_(std::move(options)) {}
    int Run();

private:
    bool PrepareDataDir();
    void AddModules(engine::Runtime& runtime) const;
    void Loop();
    bool TimeIsUp() const;

    CommandLine options_;
    bool windowed_ = false;
};
