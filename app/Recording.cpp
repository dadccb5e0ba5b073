#include "app/Recording.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/GameVersion.h"
#include "app/RecordedInput.h"

namespace {

using Json = RecordedInput::Json;

std::string Where(int number, const Json& line) {
    const std::string t = line.is_object() && line.contains("t") ? line["t"].dump() : "?";
    return "line " + std::to_string(number) + " (t = " + t + " s)";
}

}  // namespace

std::optional<Recording> Recording::Load(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path, ignored)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::string first;
    std::getline(in, first);
    const Json line = Json::parse(first, nullptr, false);
    Recording recording;
    std::optional<RecordingHeader> header =
        line.is_discarded() ? std::nullopt : RecordingHeader::FromJson(line, error);
    if (!header) {
        error = path + " is not a recorded game" + (line.is_discarded() ? "" : " (" + error + ")");
        return std::nullopt;
    }
    if (header->version != kGameVersion) {
        error = path + " was recorded by version " + header->version + " of the game; this is " +
                kGameVersion;
        return std::nullopt;
    }
    recording.header_ = std::move(*header);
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
        } else if (line.value("end", false)) {
            return true;
        } else if (line.contains("dt")) {
            const float dt = line["dt"].is_number() ? line["dt"].get<float>() : -1.0f;
            if (std::isfinite(dt) && dt >= 0.0f) {
                frames_.push_back({.dt = dt});
                last = line;
                continue;
            }
            why = "a frame time that is not a number of seconds";
        } else if (frames_.empty()) {
            why = "an input before the first frame";
        } else if (line.contains("window")) {
            const Json& w = line["window"];
            if (w.is_array() && w.size() == 2 && w[0].is_number_integer() && w[1].is_number_integer()) {
                frames_.back().window = std::pair{w[0].get<int>(), w[1].get<int>()};
                continue;
            }
            why = "a window size that is not [width, height]";
        } else if (auto events = RecordedInput::FromJson(line, why)) {
            frames_.back().events.insert(frames_.back().events.end(), events->begin(), events->end());
            continue;
        }
        cut_ = "the recording stops at " + Where(number, line) + ": " + why;
        return false;
    }
    cut_ = "the recording ends without its end line after " + Where(number, last) +
           ", as a game cut short does";
    return false;
}
