#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/prefs/PrefsStore.h"
#include "writer/CrashGeneration.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::CrashGeneration;
using test::LogCapture;
using test::TempFolder;

pid_t StartWriter(const fs::path& folder) {
    std::string program = PREFS_CRASH_WRITER;
    std::string argument = folder.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Every key must hold the generation of one and the same save; an unsaved store has no keys.
testing::AssertionResult OneGeneration(const PrefMap& values, int& generation) {
    const auto found = values.find("generation");
    generation = found == values.end() ? 0 : std::get<int>(found->second);
    if (generation == 0)
        return values.empty() ? testing::AssertionSuccess()
                              : testing::AssertionFailure() << "keys without a generation";
    PrefMap expected = {{"generation", generation},
                        {"half", generation * 0.5f},
                        {"text", std::to_string(generation)}};
    if (generation % 2) expected.emplace("odd", generation);
    for (int i = 0; i < CrashGeneration::kKeys; ++i)
        expected.emplace(CrashGeneration::KeyName(i), generation);
    if (values == expected) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure() << "generation " << generation << " is torn:";
    for (const auto& [key, value] : values)
        if (!expected.contains(key) || expected.at(key) != value) failure << " " << key;
    return failure << " (" << values.size() << " keys, " << expected.size() << " expected)";
}

TEST(PrefsCrash, EveryKillLeavesEachKeyAtItsOldOrItsNewValue) {
    constexpr int kKills = 200;
    TempFolder folder;
    std::mt19937 random(20261223);
    // From before the writer has opened the store to deep into its saves.
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    int last = 0, advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = StartWriter(folder.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with code " << WEXITSTATUS(status);

        LogCapture log;
        PrefMap values;
        auto store = PrefsStore::Open(folder.path(), values);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(log.lines().empty()) << log.text();
        int generation = 0;
        ASSERT_TRUE(OneGeneration(values, generation));
        ASSERT_GE(generation, last) << "a committed save was lost";
        advanced += generation > last;
        last = generation;
    }
    // Most kills must land after at least one save, or the test says little about saves.
    EXPECT_GT(advanced, kKills / 2);
    RecordProperty("generations", last);
}

}  // namespace
}  // namespace engine
