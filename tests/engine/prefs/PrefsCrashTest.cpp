#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "writer/CrashGeneration.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::CrashGeneration;
using test::TempFolder;

struct Writer {
    pid_t pid = -1;
    bool started = false;  // it reported being past start-up
    int reports = -1;      // the rest of what it reports (its first committed save)
};

// Returns once the writer reports that it runs, or has ended without doing so.
Writer StartWriter(const fs::path& folder) {
    std::string program = PREFS_CRASH_WRITER;
    std::string argument = folder.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    int ready[2];
    if (pipe(ready) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    Writer writer;
    if (posix_spawn(&writer.pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        writer.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    char byte = 0;
    writer.started = writer.pid > 0 && read(ready[0], &byte, 1) == 1;
    writer.reports = ready[0];
    return writer;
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
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const Writer writer = StartWriter(folder.path());
        ASSERT_GT(writer.pid, 0) << "cannot start " << PREFS_CRASH_WRITER;
        if (writer.started) {
            // Every other kill waits for a committed save first, whatever the machine's load.
            char byte = 0;
            if (round % 2 == 1 && read(writer.reports, &byte, 1) != 1) byte = 0;
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
            ::kill(writer.pid, SIGKILL);
        }
        close(writer.reports);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with code " << WEXITSTATUS(status);

        LogCapture log(LogLevel::Warning);
        PrefMap values;
        auto store = PrefsStore::Open(folder.path(), values);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(log.lines.empty()) << log.text();
        int generation = 0;
        ASSERT_TRUE(OneGeneration(values, generation));
        ASSERT_GE(generation, last) << "a committed save was lost";
        advanced += generation > last;
        last = generation;
    }
    // Half the kills come after a committed save, or the test would say little about saves.
    EXPECT_GE(advanced, kKills / 2);
    RecordProperty("generations", last);
}

}  // namespace
}  // namespace engine
