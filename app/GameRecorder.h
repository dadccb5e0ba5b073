#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/RecordedInput.h"
#include "app/RecordingHeader.h"
#include "engine/input/InputState.h"

// `--record FILE`: writes the header, then each frame's time and the window's events that reach
// it (see Recording for the format). Every frame is flushed, so a game that crashes leaves a
// recording that replays up to its last frame.
class GameRecorder {
public:
    // Null, with `error`, when the file cannot be written.
    static std::unique_ptr<GameRecorder> Open(const std::string& path,
                                              const RecordingHeader& header, std::string& error);

    // From now on the devices' input that `state` queues is recorded.
    void Listen(engine::InputState& state);
    // Before the frame that brings the unscaled time to `t` with `dt`.
    void BeginFrame(double t, float dt);
    void End(double t);

private:
    explicit GameRecorder(std::ofstream out) : out_(std::move(out)) {}
    void Heard(const engine::InputEvent& event);
    void Write(const RecordedInput::Json& line);

    std::ofstream out_;
    std::vector<RecordedInput::Json> pending_;
    engine::Vector2 pointer_;
    int width_ = 0;
    int height_ = 0;
};
