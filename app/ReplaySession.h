#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "engine/input/InputState.h"

// `--replay FILE`: the recorded game's own options, its starting data in a fresh data folder
// (removed at the end), its frame times, and its inputs queued through the input layer's own
// queue before each frame, as the window's events would be.
class ReplaySession {
public:
    // The recording and the options to play it with: the recorded ones, with what the replay's
    // command line adds (headless, trace, screenshot, bench, verbose, seconds). Nullopt, with
    // `error` in one line, when the file cannot be replayed.
    static std::optional<ReplaySession> Prepare(const CommandLine& given, CommandLine& play,
                                                std::string& error);
    ReplaySession(ReplaySession&& other) noexcept;
    ReplaySession& operator=(ReplaySession&&) = delete;
    ~ReplaySession();

    const RecordingHeader& header() const { return recording_.header(); }
    // The next frame's time with its window size and inputs queued; nullopt after the last one.
    std::optional<float> NextFrame(engine::InputState& input);
    // True once the last recorded frame has been handed out.
    bool played() const { return next_ >= recording_.frames().size(); }
    // How long a window waits before the next frame, so the replay runs in real time.
    std::chrono::steady_clock::duration WaitBeforeNextFrame(double unscaledTime) const;
    // Says, on the console, where a cut recording stopped.
    void Finish() const;

private:
    ReplaySession(Recording recording, std::string root)
        : recording_(std::move(recording)), root_(std::move(root)) {}

    Recording recording_;
    std::string root_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
