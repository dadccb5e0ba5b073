#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/autoplay/GameProcess.h"

namespace {

double EnvNumber(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atof(value) : fallback;
}

long Median(std::vector<long> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Sample {
    long kb;
    double seconds;
};

// The game logs its resident memory on its own simulated clock; a loaded machine slows the run
// but cannot move the samples into the boot.
std::vector<Sample> MemorySamples(const std::string& log) {
    std::vector<Sample> samples;
    const std::string marker = "memory: resident ";
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
        Sample s{};
        if (std::sscanf(log.c_str() + at + marker.size(), "%ld kB at %lf s", &s.kb, &s.seconds) == 2)
            samples.push_back(s);
    }
    return samples;
}

// Memory is judged only after this much of a run: the first minutes fill what the rest reuses.
constexpr double warmUp = 120.0;

// Sanitizer settings for a soak run, on top of the test's own.
std::vector<std::string> SoakEnvironment() {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // Freed memory held back for use-after-free checks would look like growth.
    asan += (asan.empty() ? "" : ":") + std::string("quarantine_size_mb=16");
    return {"ASAN_OPTIONS=" + asan};
}

// The run ended normally; no driver alarm (a pose that is not a number) and no sanitizer report.
void ExpectCleanRun(const GameProcess::Result& run, const std::string& what) {
    EXPECT_EQ(run.exitCode, 0) << what << "\n" << run.errors;
    for (const char* alarm : {"autoplay:", "AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
        EXPECT_EQ(run.errors.find(alarm), std::string::npos)
            << what << ": " << alarm << "\n" << run.errors;
    }
}

// After the warm-up, the resident memory of the second half of the run is where it was in the
// first.
void ExpectFlatMemory(const std::string& dataDir) {
    std::vector<long> rss;
    // The console shows only warnings and errors; the log file in the data folder has it all.
    for (const Sample& s : MemorySamples(GameProcess::Read(dataDir + "/citypatrol.log")))
        if (s.seconds > warmUp) rss.push_back(s.kb);
    ASSERT_GE(rss.size(), 6u) << "too short a run to see the memory";
    const std::size_t half = rss.size() / 2;
    const long first = Median({rss.begin(), rss.begin() + half});
    const long second = Median({rss.begin() + half, rss.end()});
    std::cout << "resident memory after the warm-up, median of each half: " << first / 1024
              << ", " << second / 1024 << " MB; peak "
              << *std::max_element(rss.begin(), rss.end()) / 1024 << " MB\n";
    EXPECT_LE(second, first + std::max(first / 10, 24L * 1024))
        << "resident memory grew from " << first / 1024 << " MB to " << second / 1024 << " MB";
}

// The garage tour (offers, unlocks, views, tyres, smoke, painting and its save), then minutes of
// autoplay in the city with random taps, drags, keys and pauses on top (some of them open the
// main menu, which leads back into a freshly built city): the run ends normally, the driver saw
// no pose that is not a number, the sanitizers of a sanitizer build said nothing, and after a
// warm-up the resident memory of the second half of the run is where it was in the first.
// CITYPATROL_SOAK_SECONDS and CITYPATROL_SOAK_SEED make it the long soak.
TEST(AutoplaySoakTest, RandomInputsForMinutesLeaveNoCrashNoBadPoseAndFlatMemory) {
    const double seconds = EnvNumber("CITYPATROL_SOAK_SECONDS", 600.0);
    const int seed = static_cast<int>(EnvNumber("CITYPATROL_SOAK_SEED", 11.0));
    const std::string trace = GameProcess::TempFile("soak.jsonl");
    const std::string data = GameProcess::TempFile("data");
    const GameProcess::Result run =
        GameProcess::Run({"--headless", "--autoplay", "--random-inputs", "--scene", "Garage",
                          "--date", "2024-01-01T00:00:00Z", "--seconds",
                          std::to_string(seconds), "--seed", std::to_string(seed), "--data-dir", data,
                          "--trace", trace},
                         SoakEnvironment());

    ExpectCleanRun(run, "garage and city");
    const std::string events = GameProcess::Read(trace);
    EXPECT_NE(events.find("\"event\":\"pause\""), std::string::npos) << "it was paused";
    EXPECT_NE(events.find("\"event\":\"call\""), std::string::npos) << "calls came";
    ExpectFlatMemory(data);
}

// The mini-game started on its own under random holds of its four buttons, taps, keys and
// presses of its own buttons, a new game at each result: the runs end normally with every body's
// pose a number, stages are finished and new games begun, the memory stays flat, and the same
// seed plays the same trace twice.
TEST(AutoplaySoakTest, TheMiniGameUnderRandomInputsPlaysOnTheSameTwiceWithFlatMemory) {
    const double seconds = EnvNumber("CITYPATROL_SOAK_SECONDS", 600.0);
    const int seed = static_cast<int>(EnvNumber("CITYPATROL_SOAK_SEED", 11.0));
    const auto play = [&](const std::string& data) {
        const std::string trace = data + ".jsonl";
        const GameProcess::Result run = GameProcess::Run(
            {"--headless", "--scene", "Main", "--autoplay", "--random-inputs", "--seconds",
             std::to_string(seconds), "--seed", std::to_string(seed), "--data-dir", data,
             "--trace", trace},
            SoakEnvironment());
        ExpectCleanRun(run, "mini-game");
        return GameProcess::Read(trace);
    };
    const std::string data = GameProcess::TempFile("minigame");
    const std::string trace = play(data);
    EXPECT_EQ(play(GameProcess::TempFile("minigame")), trace) << "the same seed made two traces";
    EXPECT_NE(trace.find("\"event\":\"mgStageEnd\""), std::string::npos) << "a stage was finished";
    EXPECT_NE(trace.find("\"name\":\"NewGame\""), std::string::npos) << "a new game began";
    ExpectFlatMemory(data);
}

// The same from a first call of each kind that is not an arrest ("currentmission" 3, 7, 9: a
// course, a top-speed run, an escort), shorter, each run twice from the same seed: no alarm, and
// the same trace byte for byte.
TEST(AutoplaySoakTest, EveryKindOfCallUnderRandomInputsPlaysTheSameTwice) {
    struct Preset {
        int index;
        const char* kind;
    };
    for (const Preset& p : {Preset{3, "Checkpoint"}, Preset{7, "ReachSpeed"}, Preset{9, "Escort"}}) {
        // The data folders are made before the runs start: the preferences are one per process.
        std::string data[2];
        for (std::string& folder : data) {
            folder = GameProcess::TempFile("preset");
            engine::PlayerPrefs::Open(folder);
            engine::PlayerPrefs::SetInt("currentmission", p.index);
            engine::PlayerPrefs::Save();
            engine::PlayerPrefs::Close();
        }
        const auto play = [](const std::string& folder) {
            const std::string trace = folder + ".jsonl";
            const GameProcess::Result run = GameProcess::Run(
                {"--headless", "--autoplay", "--random-inputs", "--seconds", "90", "--seed", "5",
                 "--data-dir", folder, "--trace", trace});
            return std::make_pair(run, GameProcess::Read(trace));
        };
        const auto [runA, traceA] = play(data[0]);
        const auto [runB, traceB] = play(data[1]);
        for (const GameProcess::Result& run : {runA, runB}) ExpectCleanRun(run, p.kind);
        EXPECT_NE(traceA.find(std::string("\"kind\":\"") + p.kind), std::string::npos)
            << "the first call is of its kind";
        EXPECT_EQ(traceA, traceB) << p.kind << ": the same seed made two traces";
    }
}

}  // namespace
