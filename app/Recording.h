#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/RecordingHeader.h"
#include "engine/input/InputEvent.h"

// A recorded game as `--record` writes it, one JSON object a line: the header, then for every
// frame a line with its time (`t`, the unscaled time it reaches) and its frame time (`dt`),
// followed by the window's size when it changed ({"t":..,"window":[w,h]}) and the inputs that
// reached that frame (RecordedInput); a last {"t":..,"end":true} says the game ended normally.
class Recording {
public:
    struct Frame {
        float dt = 0.0f;
        std::optional<std::pair<int, int>> window{};
        std::vector<engine::InputEvent> events{};
    };

    // Nullopt, with `error` in one line, for a file that cannot be read, is not a recorded game
    // or was recorded by another version. A damaged or cut body keeps the frames before it.
    static std::optional<Recording> Load(const std::string& path, std::string& error);

    const RecordingHeader& header() const { return header_; }
    const std::vector<Frame>& frames() const { return frames_; }
    // Empty for a recording that ends normally; otherwise where and why it stops.
    const std::string& cut() const { return cut_; }

    // The same from a stream already open; `error` then lacks the file's name at its front.
    static std::optional<Recording> Read(std::istream& in, std::string& error);

private:
    bool ReadBody(std::istream& in);

    RecordingHeader header_;
    std::vector<Frame> frames_;
    std::string cut_;
};
