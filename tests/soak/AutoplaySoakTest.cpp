#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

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

// Minutes of autoplay with random taps, drags, keys and pauses on top (some of them open the
// main menu, which leads back into a freshly built city): the run ends normally, the driver saw
// no pose that is not a number, the sanitizers of a sanitizer build said nothing, and the
// resident memory of the last third of the run is where it was in the middle third.
// CITYPATROL_SOAK_SECONDS and CITYPATROL_SOAK_SEED make it the long soak.
TEST(AutoplaySoakTest, RandomInputsForMinutesLeaveNoCrashNoBadPoseAndFlatMemory) {
    const double seconds = EnvNumber("CITYPATROL_SOAK_SECONDS", 240.0);
    const int seed = static_cast<int>(EnvNumber("CITYPATROL_SOAK_SEED", 11.0));
    const std::string trace = GameProcess::TempFile("soak.jsonl");
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // Freed memory held back for use-after-free checks would look like growth.
    asan += (asan.empty() ? "" : ":") + std::string("quarantine_size_mb=16");
    const GameProcess::Result run =
        GameProcess::Run({"--headless", "--autoplay", "--random-inputs", "--seconds",
                          std::to_string(seconds), "--seed", std::to_string(seed), "--data-dir",
                          GameProcess::TempFile("data"), "--trace", trace},
                         {"ASAN_OPTIONS=" + asan}, std::chrono::milliseconds(50));

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const char* alarm : {"autoplay:", "AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.errors.find(alarm), std::string::npos) << alarm << "\n" << run.errors;
    const std::string events = GameProcess::Read(trace);
    EXPECT_NE(events.find("\"event\":\"pause\""), std::string::npos) << "it was paused";
    EXPECT_NE(events.find("\"event\":\"call\""), std::string::npos) << "calls came";

    const std::vector<long>& rss = run.residentKb;
    ASSERT_GE(rss.size(), 9u) << "too short a run to see the memory";
    const std::size_t third = rss.size() / 3;
    const long middle = Median({rss.begin() + third, rss.begin() + 2 * third});
    const long last = Median({rss.begin() + 2 * third, rss.end()});
    std::cout << "resident memory, median of each third of the run: "
              << Median({rss.begin(), rss.begin() + third}) / 1024 << ", " << middle / 1024 << ", "
              << last / 1024 << " MB; peak " << *std::max_element(rss.begin(), rss.end()) / 1024
              << " MB\n";
    EXPECT_LE(last, middle + std::max(middle / 10, 24L * 1024))
        << "resident memory grew from " << middle / 1024 << " MB to " << last / 1024 << " MB";
}

}  // namespace
