#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "channel/ChannelSdk.h"

// The options of the citypatrol executable.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool autoplay = false;
    bool randomInputs = false;
    bool autoplayMiniGame = false;
    bool bench = false;
    bool verbose = false;
    bool noCache = false;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string scene;
    std::optional<std::string> channel;
    channel::ChannelSdk::Videos videos = channel::ChannelSdk::Videos::Watch;
    std::string traceFile;
    std::string screenshotFile;
    std::optional<double> date;  // seconds since 1970-01-01 00:00:00 UTC
    std::string inputFile;
    std::optional<int> quality;    // the stored preset: -1 low, 0 normal, 1 high
    std::optional<int> frameRate;  // frames per simulated second of a headless run
    // The text of the --lang-table file, read when the options are parsed.
    std::optional<std::string> langTable;
    std::string recordFile;
    std::string replayFile;
    // The options given that change how the game plays (seed, scene, channel, autoplay, ...),
    // as they were written: a recorded game keeps them for its replay. The date, the input
    // script and the language table are kept apart, as values.
    std::vector<std::string> playArgs;

    // Empty when the arguments are fine; otherwise what is wrong with them.
    static std::string Parse(const std::vector<std::string>& args, CommandLine& out);
    static std::string Usage();
    // $XDG_DATA_HOME/citypatrol, else ~/.local/share/citypatrol, else ./citypatrol-data.
    static std::string DefaultDataDir();
};
