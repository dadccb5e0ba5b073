#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefTypes.h"

// The first line of a recorded game: the game's version, the options that change play, the
// UTC start the replay passes as --date, the screen, and the data folder's starting state the
// game reads (the preferences as key/value pairs, every other file in it: the notification
// schedule, painted bodies), with the --input script and --lang-table texts.
struct RecordingHeader {
    using Json = nlohmann::ordered_json;

    std::string version;
    std::vector<std::string> args;
    std::string date;
    int width = 0;
    int height = 0;
    engine::PrefMap prefs;
    std::map<std::string, std::string> files;  // name in the data folder -> bytes
    std::optional<std::string> input;
    std::optional<std::string> langTable;

    // What a game about to start reads, from its open preferences and its data folder.
    static RecordingHeader Capture(const std::string& dataDir);
    Json ToJson() const;
    // A [width, height] of whole pixels a screen can have; nullopt for anything else.
    static std::optional<std::pair<int, int>> ScreenSize(const Json& value);
    // Nullopt, with `error`, when the line is not a recorded game's header.
    static std::optional<RecordingHeader> FromJson(const Json& line, std::string& error);
    // Writes the starting data into a data folder inside the fresh folder `root`, the texts
    // beside it, and adds to `args` the options that point at them and the date. False, with
    // `error`, when the folder will not take it.
    bool Restore(const std::string& root, std::vector<std::string>& args, std::string& error) const;
};
