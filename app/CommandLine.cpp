/*
 * Turns the program's arguments into a filled CommandLine, or into one message saying what is
 * wrong. Parse walks the arguments once, looking each up in a table of plain flags and then in a
 * table of options that take a value; the entries write straight into the caller's struct, and
 * those with a value return false when it is bad. Rules that join several options, and defaults
 * that depend on what was given, wait until the walk is over.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/DateTime.h"

namespace {

// The whole text has to be a number, so "2s" is refused because parsing stops before the end.
// from_chars also reads "inf" and "nan", which the finite check turns away.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseVideos(const std::string& text, channel::ChannelSdk::Videos& out) {
    using Videos = channel::ChannelSdk::Videos;
    const std::map<std::string, Videos> names = {
        {"watch", Videos::Watch}, {"close", Videos::Close}, {"none", Videos::None}};
    const auto found = names.find(text);
    if (found == names.end()) return false;
    out = found->second;
    return true;
}

// Reading into an unsigned type refuses a minus sign, and a number too big for 64 bits comes back
// as an error instead of wrapping.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseQuality(const std::string& text, std::optional<int>& out) {
    static const std::map<std::string, int> presets = {{"low", -1}, {"normal", 0}, {"high", 1}};
    const auto preset = presets.find(text);
    if (preset == presets.end()) return false;
    out = preset->second;
    return true;
}

bool ParseFrameRate(const std::string& text, std::optional<int>& out) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The range is checked before `out` is touched, so 9 or 241 leaves it as it was.
    if (ec != std::errc() || ptr != end || n < 10 || n > 240) return false;
    out = n;
    return true;
}

bool ReadFile(const std::string& path, std::optional<std::string>& out) {
    std::error_code error;
    // The error-code overload reports a missing path as false instead of throwing; directories are
    // refused here because opening one as a stream can succeed on some platforms.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file still counts as read: inserting nothing sets the fail bit on `text`, not the
    // bad bit on `in`, so `out` holds an empty string rather than nothing.
    if (in.bad()) return false;
    out = text.str();
    return true;
}

}  // namespace

// This text is written by hand, apart from the tables in Parse, so an option added or changed
// there has to be changed here too.
std::string CommandLine::Usage() {
    return "usage: citypatrol [options]\n"
           "  --headless          no window and no sound; the game runs as fast as it can\n"
           "  --seconds N         stop after N simulated seconds (unscaled time) and exit 0\n"
           "  --seed N            seed of the game's random generator (default 1)\n"
           "  --data-dir DIR      the saved-progress folder (default $XDG_DATA_HOME/citypatrol,\n"
           "                      else ~/.local/share/citypatrol)\n"
           "  --scene NAME        the scene the boot splash loads next\n"
           "  --channel NAME      report this distribution channel (leaves test mode)\n"
           "  --videos MODE       the channel's rewarded videos: watch (after their wait), close\n"
           "                      (the player closes each at once) or none (none offered)\n"
           "  --trace FILE        write the run's events to FILE, one JSON object a line\n"
           "  --screenshot FILE   write a PNG of the last frame to FILE (default 2 seconds,\n"
           "                      a replay to its end)\n"
           "  --date YYYY-MM-DDTHH:MM:SSZ\n"
           "                      the UTC clock starts there and runs with simulated time\n"
           "  --input FILE        play scripted pointer actions from FILE (JSON lines)\n"
           "  --autoplay          the game plays itself through the player's own inputs\n"
           "  --random-inputs     with --autoplay, random taps, keys and pauses on top in the\n"
           "                      city and the mini-game (soak)\n"
           "  --autoplay-minigame the autoplay takes the menu's mini-game button: it plays\n"
           "                      to the result, returns, enters again for one stage, returns\n"
           "  --bench             print simulated seconds per wall second and where a frame's\n"
           "                      time goes (physics, traffic, game logic, autoplay driver)\n"
           "  --quality PRESET    store the graphics preset low, normal or high, as the\n"
           "                      pause dialog's slider would\n"
           "  --frame-rate N      frames per second of a headless run, 10 to 240 (default 60)\n"
           "  --lang-table FILE   read the language table from FILE instead of the built-in one\n"
           "  --verbose           the whole log on the console, not only warnings and errors\n"
           "                      (the data folder's citypatrol.log always has it all)\n"
           "  --record FILE       record the game as it is played (options, starting data,\n"
           "                      every frame's time and input) to FILE\n"
           "  --replay FILE       play a recorded game again, headless or in a window\n"
           "  --no-cache          generate the city, neither reading nor writing its cache\n"
           "                      ($XDG_CACHE_HOME/citypatrol, else ~/.cache/citypatrol)\n"
           "  --help              show this help\n";
}

std::string CommandLine::DefaultDataDir() {
    // An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME instead
    // of giving "/citypatrol".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/citypatrol";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/citypatrol";
    return "citypatrol-data";
}

namespace {

// Parse copies these options into playArgs for a recording, and CheckReplay refuses them beside
// --replay. An option that changes how the game plays belongs here, or a replay would run without
// it.
const std::set<std::string> kPlayOptions = {"--seed",       "--scene",         "--channel",
                                            "--videos",     "--autoplay",      "--random-inputs",
                                            "--quality",    "--frame-rate",    "--autoplay-minigame"};

// A replay plays the recorded game's own options in a fresh data folder.
std::string CheckReplay(const std::vector<std::string>& args, const CommandLine& out) {
    if (!out.recordFile.empty()) return "--record and --replay cannot go together";
    for (const std::string& arg : args) {
        // The four named here stay out of playArgs, yet each would replace something the replay
        // brings itself, so they are refused too.
        if (kPlayOptions.contains(arg) || arg == "--date" || arg == "--input" ||
            arg == "--lang-table" || arg == "--data-dir") {
            return "--replay plays the recorded game's own options and data; " + arg +
                   " cannot go with it";
        }
    }
    return {};
}

}  // namespace

// Returns at the first problem, leaving `out` filled with whatever came before it, so use it only
// when the result is empty. --help does not end the walk: an unknown option after it is still an
// error.
std::string CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
    const std::map<std::string, std::function<bool()>> flags = {
        {"--headless", [&out] { return out.headless = true; }},
        {"--help", [&out] { return out.help = true; }},
        {"--autoplay", [&out] { return out.autoplay = true; }},
        {"--random-inputs", [&out] { return out.randomInputs = true; }},
        {"--autoplay-minigame", [&out] { return out.autoplay = out.autoplayMiniGame = true; }},
        {"--bench", [&out] { return out.bench = true; }},
        {"--verbose", [&out] { return out.verbose = true; }},
        {"--no-cache", [&out] { return out.noCache = true; }},
    };
    // The bool matters here: false means a bad value. The file and name options store first and
    // then test, so an empty string is refused as a value.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--seconds",
         [&out](const std::string& v) {
             double n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             out.seconds = n;
             return true;
         }},
        {"--seed", [&out](const std::string& v) { return ParseSeed(v, out.seed); }},
        {"--data-dir", [&out](const std::string& v) { return !(out.dataDir = v).empty(); }},
        {"--scene", [&out](const std::string& v) { return !(out.scene = v).empty(); }},
        {"--channel",
         [&out](const std::string& v) {
             out.channel = v;
             return !v.empty();
         }},
        {"--videos", [&out](const std::string& v) { return ParseVideos(v, out.videos); }},
        {"--trace", [&out](const std::string& v) { return !(out.traceFile = v).empty(); }},
        {"--screenshot", [&out](const std::string& v) { return !(out.screenshotFile = v).empty(); }},
        {"--date", [&out](const std::string& v) { return (out.date = engine::DateTime::ParseUtc(v)).has_value(); }},
        {"--input", [&out](const std::string& v) { return !(out.inputFile = v).empty(); }},
        {"--quality", [&out](const std::string& v) { return ParseQuality(v, out.quality); }},
        {"--frame-rate", [&out](const std::string& v) { return ParseFrameRate(v, out.frameRate); }},
        {"--lang-table", [&out](const std::string& v) { return ReadFile(v, out.langTable); }},
        {"--record", [&out](const std::string& v) { return !(out.recordFile = v).empty(); }},
        {"--replay", [&out](const std::string& v) { return !(out.replayFile = v).empty(); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool play = kPlayOptions.contains(arg);
        if (const auto flag = flags.find(arg); flag != flags.end()) {
            flag->second();
            if (play) out.playArgs.push_back(arg);
            continue;
        }
        const auto option = valued.find(arg);
        if (option == valued.end()) return "unknown option " + arg;
        if (i + 1 >= args.size()) return arg + " needs a value";
        // Moving `i` here consumes the value, so it is not looked up in these tables: with
        // "--seed" and "7" at 0 and 1, the loop goes on at 2.
        if (!option->second(args[++i])) return "bad value for " + arg + ": " + args[i];
        // args[i] is the value by now. An option given twice is kept twice, in order, so reading
        // the list back ends on the same last value as here.
        if (play) out.playArgs.insert(out.playArgs.end(), {arg, args[i]});
    }
    // Checked after the walk, since --record may stand on either side of --replay.
    if (!out.replayFile.empty()) {
        if (const std::string wrong = CheckReplay(args, out); !wrong.empty()) return wrong;
    }
    // The order of the two does not matter here, and --autoplay-minigame is enough because it sets
    // autoplay too.
    if (out.randomInputs && !out.autoplay) return "--random-inputs needs --autoplay";
    // An explicit empty --data-dir was refused above, so empty here means the option was not
    // given.
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    // A replay's picture is of its last recorded frame.
    if (!out.screenshotFile.empty() && !out.seconds && out.replayFile.empty()) out.seconds = 2.0;
    return {};
}
