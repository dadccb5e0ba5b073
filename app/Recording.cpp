/*
 * Reads a recorded game into a header and a list of frames. Load opens the file and hands it to
 * Read, which refuses the whole recording when the header is bad or the version differs. After
 * that nothing is refused: ReadBody keeps the frames it has and puts the reason for stopping into
 * cut_. Each "dt" line opens a frame, and the window and input lines after it belong to that
 * frame.
 */
#include "app/Recording.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/GameVersion.h"
#include "app/RecordedInput.h"
#include "engine/core/FrameClock.h"

namespace {

using Json = RecordedInput::Json;

std::string Where(int number, const Json& line) {
    const bool timed = line.is_object() && line.contains("t") && line["t"].is_number();
    return "line " + std::to_string(number) + " (t = " + (timed ? line["t"].dump() : "?") + " s)";
}

// No longer than a window's clamped frame: anything more is not a frame this game plays.
bool FrameTime(const Json& value, float& dt) {
    if (!value.is_number()) return false;
    dt = value.get<float>();
    return std::isfinite(dt) && dt >= 0.0f && dt <= engine::FrameClock::kLongestFrame;
}

}  // namespace

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory for reading can succeed on Linux, so the stream's state alone is not
    // enough.
    if (!in || !std::filesystem::is_regular_file(path, ignored)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::optional<Recording> recording = Read(in, error);
    // Read's messages begin with a space, so the path and the message join into one sentence.
    if (!recording) error = path + error;
    return recording;
}

std::optional<Recording> Recording::Read(std::istream& in, std::string& error) {
    std::string first;
    std::getline(in, first);
    // The `false` turns exceptions off: broken text, or the empty line of an empty stream, gives a
    // discarded value.
    const Json line = Json::parse(first, nullptr, false);
    std::optional<RecordingHeader> header =
        line.is_discarded() ? std::nullopt : RecordingHeader::FromJson(line, error);
    if (!header) {
        error = " is not a recorded game" + (line.is_discarded() ? "" : " (" + error + ")");
        return std::nullopt;
    }
    if (header->version != kGameVersion) {
        error = " was recorded by version " + Json(header->version).dump() +
                " of the game; this is " + kGameVersion;
        return std::nullopt;
    }
    Recording recording;
    recording.header_ = std::move(*header);
    // The result can be dropped, since a body that stops early has filled cut_ and its frames
    // still count.
    recording.ReadBody(in);
    return recording;
}

// Frames up to the end line; anything else that is wrong stops the recording there.
bool Recording::ReadBody(std::istream& in) {
    std::string text;
    int number = 1;
    Json last;
    while (std::getline(in, text)) {
        ++number;
        const Json line = Json::parse(text, nullptr, false);
        std::string why;
        if (line.is_discarded() || !line.is_object()) {
            why = "not a JSON object";
        } else if (line.contains("end") && line["end"] == true) {
            return true;
        } else if (line.contains("dt")) {
            float dt = 0.0f;
            if (FrameTime(line["dt"], dt)) {
                frames_.push_back({.dt = dt});
                last = line;
                continue;
            }
            why = "a frame time that is not a number of seconds from 0 to 1/3";
        } else if (frames_.empty()) {
            // Without this test, frames_.back() below would be called on an empty vector.
            why = "an input before the first frame";
        } else if (line.contains("window")) {
            if (const auto size = RecordingHeader::ScreenSize(line["window"])) {
                frames_.back().window = size;
                continue;
            }
            why = "a window size that is not [width, height]";
        } else if (auto events = RecordedInput::FromJson(line, why)) {
            // One line can give two events, a mouse move and its button, and their order is kept.
            frames_.back().events.insert(frames_.back().events.end(), events->begin(), events->end());
            continue;
        }
        cut_ = "the recording stops at " + Where(number, line) + ": " + why;
        return false;
    }
    // `last` is the latest frame line, or null if there was none, in which case Where prints "?"
    // for the time.
    cut_ = "the recording ends without its end line after " + Where(number, last) +
           ", as a game cut short does";
    return false;
}
