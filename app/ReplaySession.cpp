/*
 * Sets up the replay of a recorded game and steps through it. Prepare loads the recording,
 * restores its starting data into a new temporary folder, parses the recorded options and lays the
 * viewing options of the given command line over them. The session owns that folder through root_,
 * which a move passes on, and the destructor of the session still holding it removes the folder.
 */
#include "app/ReplaySession.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"

namespace {

std::string FreshFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/citypatrol-replay-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so `pattern` holds the real path
    // afterwards.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// What the replay's own command line may add to the recorded game.
void KeepViewing(const CommandLine& given, CommandLine& play) {
    play.headless = given.headless;
    play.traceFile = given.traceFile;
    play.screenshotFile = given.screenshotFile;
    play.bench = given.bench;
    play.verbose = given.verbose;
    play.seconds = given.seconds;
    play.replayFile = given.replayFile;
}

}  // namespace

std::optional<ReplaySession> ReplaySession::Prepare(const CommandLine& given, CommandLine& play,
                                                    std::string& error) {
    std::optional<Recording> recording = Recording::Load(given.replayFile, error);
    if (!recording) return std::nullopt;
    const std::string root = FreshFolder();
    std::vector<std::string> args = recording->header().args;
    // Restore adds its own options to `args`, so this has to come before Parse. FreshFolder sets
    // no error, hence the general message below.
    if (root.empty() || !recording->header().Restore(root, args, error)) {
        if (error.empty()) error = "no fresh folder for the replay's data";
        return std::nullopt;
    }
    // The session is built before the options are parsed, so that a failure there still removes
    // the folder through the destructor.
    ReplaySession session(std::move(*recording), root);
    play = CommandLine{};
    if (const std::string wrong = CommandLine::Parse(args, play); !wrong.empty()) {
        error = given.replayFile + " was recorded with options this game does not take (" +
                wrong + ")";
        return std::nullopt;
    }
    KeepViewing(given, play);
    return session;
}

// The exchange leaves the source's root_ empty, so its destructor does not remove the folder in
// use; a plain string move does not promise that.
ReplaySession::ReplaySession(ReplaySession&& other) noexcept
    : recording_(std::move(other.recording_)),
      root_(std::exchange(other.root_, {})),
      next_(other.next_),
      start_(other.start_) {}

ReplaySession::~ReplaySession() {
    if (root_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::optional<float> ReplaySession::NextFrame(engine::InputState& input) {
    if (next_ >= recording_.frames().size()) return std::nullopt;
    const Recording::Frame& frame = recording_.frames()[next_++];
    // The size is set before the inputs are queued, in the order the recording keeps them.
    if (frame.window) engine::Screen::SetResolution(frame.window->first, frame.window->second);
    for (const engine::InputEvent& event : frame.events) input.Queue(event);
    return frame.dt;
}

std::chrono::steady_clock::duration ReplaySession::WaitBeforeNextFrame(double unscaledTime) const {
    // Waiting for a point counted from start_ keeps small delays from adding up: at game time 2.0
    // with 1.9 s gone the wait is 0.1 s, and a late frame waits zero.
    const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(unscaledTime));
    return std::max(std::chrono::steady_clock::duration::zero(), due - std::chrono::steady_clock::now());
}

void ReplaySession::Finish() const {
    if (!recording_.cut().empty()) engine::Debug::LogWarning("replay: " + recording_.cut());
}
