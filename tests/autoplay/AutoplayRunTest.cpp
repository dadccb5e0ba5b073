#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

using nlohmann::json;

constexpr int topRank = 23999;  // twelve steps of 2000 points

std::vector<json> ReadTrace(const std::string& path) {
    std::vector<json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
}

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

struct PlayedRun {
    GameProcess::Result process;
    std::string tracePath;
    std::string dataDir;
};

// A headless autoplay run on a fresh data folder, as `citypatrol` is started from a shell.
PlayedRun Autoplay(double seconds, int seed, std::vector<std::string> extra = {},
                   const std::vector<std::string>& environment = {}) {
    PlayedRun run;
    run.tracePath = GameProcess::TempFile("trace.jsonl");
    run.dataDir = GameProcess::TempFile("data");
    std::vector<std::string> args{
        "--headless", "--autoplay",         "--seconds",  std::to_string(seconds),
        "--seed",     std::to_string(seed), "--data-dir", run.dataDir,
        "--trace",    run.tracePath};
    args.insert(args.end(), extra.begin(), extra.end());
    run.process = GameProcess::Run(args, environment);
    return run;
}

int LogLinesWith(const PlayedRun& run, const std::string& part) {
    std::ifstream in(run.dataDir + "/citypatrol.log");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(part) != std::string::npos;
    return count;
}

// What a loss takes off the rank: 70 % of the reward, a half going to the even neighbour.
int LostPoints(int reward) {
    const double share = std::round(0.7 * reward * 1e4) / 1e4;
    return static_cast<int>(std::nearbyint(share));
}

// The same seed and options twice, each on a fresh data folder, make the same trace byte for
// byte: a wall-clock read, an unordered walk or uninitialised memory anywhere in the game or
// the driver would show up as a difference.
TEST(AutoplayRunTest, SameSeedSameTraceByteForByte) {
    struct Case {
        const char* name;
        std::vector<std::string> extra;
    };
    const Case cases[] = {{"driving", {}},
                          {"with random inputs", {"--random-inputs"}},
                          {"at 20 frames a second", {"--frame-rate", "20"}},
                          {"after the garage tour",
                           {"--scene", "Garage", "--date", "2024-01-01T00:00:00Z"}}};
    for (const Case& c : cases) {
        const PlayedRun first = Autoplay(150.0, 7, c.extra);
        const PlayedRun second = Autoplay(150.0, 7, c.extra);
        ASSERT_EQ(first.process.exitCode, 0) << c.name << "\n" << first.process.errors;
        ASSERT_EQ(second.process.exitCode, 0) << c.name << "\n" << second.process.errors;
        const std::string a = GameProcess::Read(first.tracePath);
        const std::string b = GameProcess::Read(second.tracePath);
        EXPECT_EQ(Fnv1a(a), Fnv1a(b))
            << c.name << ": traces " << first.tracePath << " and " << second.tracePath << " differ";
        EXPECT_NE(a.find("\"event\":\"call\""), std::string::npos) << c.name << ": a call came";
        EXPECT_NE(a.find("\"event\":\"car\""), std::string::npos) << c.name;
    }
}

// The city read back from its cache is the city generated, record for record and in the same
// order: a start that writes the cache, one that reads it and one without it play one game.
TEST(AutoplayRunTest, TheCityFromItsCachePlaysAsTheGeneratedCity) {
    const std::vector<std::string> cache{"XDG_CACHE_HOME=" + GameProcess::TempFile("cache")};
    const PlayedRun writes = Autoplay(90.0, 5, {"--scene", "FreeFlight"}, cache);
    const PlayedRun reads = Autoplay(90.0, 5, {"--scene", "FreeFlight"}, cache);
    const PlayedRun generates = Autoplay(90.0, 5, {"--scene", "FreeFlight", "--no-cache"}, cache);
    for (const PlayedRun* run : {&writes, &reads, &generates})
        ASSERT_EQ(run->process.exitCode, 0) << run->process.errors;
    EXPECT_EQ(LogLinesWith(writes, "missing: generated the city and saved it"), 1);
    EXPECT_EQ(LogLinesWith(reads, "city cache"), 1);
    EXPECT_EQ(LogLinesWith(reads, ": read"), 1);
    EXPECT_EQ(LogLinesWith(generates, "city cache"), 0);
    const std::string trace = GameProcess::Read(generates.tracePath);
    EXPECT_NE(trace.find("\"event\":\"call\""), std::string::npos) << "a call came";
    EXPECT_EQ(Fnv1a(GameProcess::Read(writes.tracePath)), Fnv1a(trace))
        << "traces " << writes.tracePath << " and " << generates.tracePath << " differ";
    EXPECT_EQ(Fnv1a(GameProcess::Read(reads.tracePath)), Fnv1a(trace))
        << "traces " << reads.tracePath << " and " << generates.tracePath << " differ";
}

// The trace, less what tells the two kinds of run apart on purpose: the multisampling the
// device's renderer gets.
std::vector<json> GameEvents(const std::string& path) {
    std::vector<json> events = ReadTrace(path);
    for (json& e : events) {
        if (e["event"] == "quality") e.erase("msaa");
    }
    return events;
}

// A run that draws no picture skips what only shows (the shadow's ray, the lamps); a run that
// draws every frame (offscreen, for its screenshot) does all of it. Both must play the same game
// frame for frame.
TEST(AutoplayRunTest, DrawingEveryFrameOrNoneMakesTheSameTrace) {
    const PlayedRun blind = Autoplay(20.0, 3);
    PlayedRun drawn;
    drawn.tracePath = GameProcess::TempFile("drawn-trace.jsonl");
    // Mesa's driver leaks a little at exit, which is not ours to report.
    drawn.process = GameProcess::Run(
        {"--headless", "--autoplay", "--seconds", "20", "--seed", "3", "--data-dir",
         GameProcess::TempFile("drawn-data"), "--trace", drawn.tracePath, "--screenshot",
         GameProcess::TempFile("last.png")},
        {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
    ASSERT_EQ(blind.process.exitCode, 0) << blind.process.errors;
    ASSERT_EQ(drawn.process.exitCode, 0) << drawn.process.errors;
    const std::vector<json> events = GameEvents(blind.tracePath);
    EXPECT_EQ(events, GameEvents(drawn.tracePath))
        << "traces " << blind.tracePath << " and " << drawn.tracePath << " differ";
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const json& e) { return e["event"] == "launch"; }))
        << "a call was taken, so the drive and the mission are compared too";
}

// Twenty minutes of play: the driver wins calls, and every change of coins and rank in
// the trace is the one the results, the stars and the rewards pay, from a new player's 0 coins
// and no rank.
TEST(AutoplayRunTest, TwentyMinutesWinAnArrestAndPayByTheRules) {
    const PlayedRun run = Autoplay(1200.0, 1);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.errors;
    int coins = 0, rank = -1, wins = 0, losses = 0;
    std::vector<json> offers;
    double reported = -10.0;  // s: the last `report`
    for (const json& e : ReadTrace(run.tracePath)) {
        const std::string event = e["event"];
        if (event == "call") offers.push_back(e);
        if (event == "report") reported = e["t"];
        if (event == "reward") {
            // Only the coin offers have a coin total; extra time or speed pays none.
            if (e.contains("coins")) {
                EXPECT_EQ(e["coins"], coins + e["bonus"].get<int>()) << "reward at " << e["t"];
                coins = e["coins"];
            }
            continue;
        }
        // A trip to the garage (the autoplay's tour) spends coins on what it unlocks.
        if (event == "unlock") {
            const int price = e["by"] == "coins" ? e["price"].get<int>() : 0;
            EXPECT_EQ(e["coins"], coins - price) << "unlock at " << e["t"];
            coins = e["coins"];
            continue;
        }
        if (event != "win" && event != "lose" && event != "star") continue;
        const int coinsAfter = e["coins"], rankAfter = e["rank"];
        const double t = e["t"];
        if (event == "star") {
            const int bonus = e["bonus"];
            EXPECT_EQ(coinsAfter, coins + bonus) << "star at " << t;
            EXPECT_EQ(rankAfter, std::clamp(std::max(rank, 0) + bonus, 0, topRank)) << t;
        } else if (e["mission"].is_null()) {
            EXPECT_EQ(e["reward"], 0) << "a loss while driving freely at " << t;
            EXPECT_EQ(coinsAfter, coins) << t;
            EXPECT_EQ(rankAfter, rank) << t;
        } else {
            const int reward = e["reward"];
            const auto offer = std::find_if(offers.rbegin(), offers.rend(),
                                            [&](const json& o) { return o["id"] == e["mission"]; });
            ASSERT_NE(offer, offers.rend()) << "a result of a call never offered at " << t;
            EXPECT_EQ((*offer)["reward"], reward) << "the offer's reward is paid at " << t;
            EXPECT_NEAR(t - reported, 1.0, 0.05) << "the result was reported a second before " << t;
            if (event == "win") {
                ++wins;
                EXPECT_EQ(coinsAfter, coins + reward) << "win at " << t;
                EXPECT_EQ(rankAfter, std::clamp(std::max(rank, 0) + reward, 0, topRank)) << t;
            } else {
                ++losses;
                EXPECT_EQ(coinsAfter, coins) << "a loss takes no coins, at " << t;
                EXPECT_EQ(rankAfter, std::clamp(rank - LostPoints(reward), -1, topRank)) << t;
            }
        }
        coins = coinsAfter;
        rank = rankAfter;
    }
    EXPECT_GE(wins, 1) << "wins " << wins << ", losses " << losses << "; trace " << run.tracePath;
}

// From the menu on a channel with videos: the driver goes back to the menu or the garage and
// returns, each exit saving the driving progress; every reward but a single key follows its watched video;
// with every video closed only single keys are granted; and the run replays from its seed.
TEST(AutoplayRunTest, FromTheMenuTheDriverLeavesAndReturnsAndEveryOfferWaitsForItsVideo) {
    const std::vector<std::string> overseas = {"--channel", "overseas"};
    const PlayedRun run = Autoplay(1500.0, 1, overseas);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.errors;
    const std::vector<json> events = ReadTrace(run.tracePath);
    int cityLoads = 0, exits = 0;
    std::string scene;
    std::map<std::string, bool> watched;  // the last videoEnd of each offer
    for (std::size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        const std::string event = e["event"];
        if (event == "scene" && e["name"] == "FreeFlight") ++cityLoads;
        const bool leavesCity = event == "scene" && scene == "FreeFlight";
        if (event == "scene") scene = e["name"];
        if (leavesCity) {
            ++exits;
            // The saves of the frame that left the city.
            std::set<std::string> saved;
            for (std::size_t k = i; k-- > 0 && events[k]["t"] == events[i - 1]["t"];)
                if (events[k]["event"] == "save")
                    for (const auto& key : events[k]["keys"]) saved.insert(key);
            for (const char* key : {"distancekm", "maxspeed", "lastposX", "lastposY", "lastposZ",
                                    "fuel"})
                EXPECT_TRUE(saved.contains(key)) << key << " saved on the exit at " << e["t"];
        }
        if (event == "videoEnd") watched[e["offer"]] = e["watched"];
        if (event == "reward" && !(e["offer"] == "keys" && e["bonus"] == 1)) {
            const std::string offer = e["offer"] == "allcars" ? "randomcar" : e["offer"];
            EXPECT_TRUE(watched[offer]) << offer << " paid at " << e["t"] << " without a video";
            std::size_t before = i;
            while (before > 0 && events[before - 1]["event"] == "save") --before;
            ASSERT_GT(before, 0u);
            EXPECT_EQ(events[before - 1]["event"], "videoEnd") << "the grant follows its video";
            watched[offer] = false;
        }
    }
    EXPECT_GE(exits, 2) << "trace " << run.tracePath;
    EXPECT_GE(cityLoads, 3);

    const PlayedRun again = Autoplay(1500.0, 1, overseas);
    EXPECT_EQ(Fnv1a(GameProcess::Read(run.tracePath)), Fnv1a(GameProcess::Read(again.tracePath)))
        << "traces " << run.tracePath << " and " << again.tracePath << " differ";

    std::vector<std::string> closing = overseas;
    closing.insert(closing.end(), {"--videos", "close"});
    const PlayedRun closed = Autoplay(1500.0, 1, closing);
    ASSERT_EQ(closed.process.exitCode, 0) << closed.process.errors;
    for (const json& e : ReadTrace(closed.tracePath)) {
        if (e["event"] != "reward") continue;
        EXPECT_EQ(e["offer"], "keys") << "at " << e["t"];
        EXPECT_EQ(e["bonus"], 1) << "at " << e["t"];
    }
}

}  // namespace
