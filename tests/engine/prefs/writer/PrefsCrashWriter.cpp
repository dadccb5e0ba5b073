// Saves preferences in an endless loop until it is killed; see CrashGeneration.h for what each
// save writes. All keys of a save share one generation number, so whoever opens the store
// afterwards can tell a consistent store from a torn one.
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "CrashGeneration.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;
using engine::test::CrashGeneration;

constexpr int kSavesPerSession = 25;
// A bound for a writer nobody kills, so a lost test never leaves it running for long.
constexpr int kLastGeneration = 200000;
// Exit codes the test tells apart from being killed.
constexpr int kFinished = 0, kUsage = 2, kWarned = 3;

void SaveGeneration(int generation) {
    for (int i = 0; i < CrashGeneration::kKeys; ++i)
        PlayerPrefs::SetInt(CrashGeneration::KeyName(i), generation);
    PlayerPrefs::SetFloat("half", generation * 0.5f);
    PlayerPrefs::SetString("text", std::to_string(generation));
    if (generation % 2)
        PlayerPrefs::SetInt("odd", generation);
    else
        PlayerPrefs::DeleteKey("odd");
    PlayerPrefs::SetInt("generation", generation);
    PlayerPrefs::Save();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return kUsage;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A store the test found sound must open without a word; anything else fails the test.
    engine::Debug::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Info) return;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
        _exit(kWarned);
    });
    // Tells the test that start-up is over, so its random delays fall on opening and saving
    // however slow the build is.
    if (write(STDOUT_FILENO, "+", 1) != 1) return kUsage;
    // Sessions of a few saves each, so kills also land while opening and closing the store.
    bool reportedSave = false;
    for (;;) {
        PlayerPrefs::Open(argv[1]);
        int generation = PlayerPrefs::GetInt("generation");
        for (int save = 0; save < kSavesPerSession; ++save) {
            if (generation >= kLastGeneration) return kFinished;
            SaveGeneration(++generation);
            // The test may wait for a committed save before it picks its moment, so the kills
            // land among saves even on a machine too busy for its delays to reach them.
            if (!reportedSave && write(STDOUT_FILENO, "s", 1) != 1) return kUsage;
            reportedSave = true;
        }
        PlayerPrefs::Close();
    }
}
