/*
 * Runs the game as a process and checks which log lines reach the console and which the log file.
 * The text "getChannel" serves as the probe: an ordinary line that the quiet console must leave
 * out and the file must have.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/autoplay/GameProcess.h"

namespace {

namespace fs = std::filesystem;

GameProcess::Result Play(const std::string& data, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--seconds", "3", "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    return GameProcess::Run(args);
}

// The console keeps to warnings and errors; the log file in the data folder has every line, and
// the run before is kept beside it.
TEST(ConsoleLogTest, TheConsoleIsQuietAndTheLogFileHasItAll) {
    const std::string data = GameProcess::TempFile("data");
    const GameProcess::Result first = Play(data);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.errors.find("getChannel"), std::string::npos) << first.errors;
    const std::string log = GameProcess::Read(data + "/citypatrol.log");
    EXPECT_NE(log.find("getChannel"), std::string::npos) << log;

    // Uses the same data folder, so this start has to move the first run's log to
    // citypatrol.1.log; `log` still holds its text for the comparison.
    const GameProcess::Result second = Play(data, {"--verbose"});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(second.errors.find("getChannel"), std::string::npos) << "--verbose shows it all";
    EXPECT_EQ(GameProcess::Read(data + "/citypatrol.1.log"), log) << "the previous run's log";
    fs::remove_all(data);
}

TEST(ConsoleLogTest, AFolderThatCannotBeMadeLogsToTheConsoleWithOneWarning) {
    // A plain file in the parent's place makes creating the folder fail whatever rights the user
    // has.
    const std::string blocker = GameProcess::TempFile("plain-file");
    std::ofstream(blocker) << "a file where the data folder's parent should be";
    const GameProcess::Result run = Play(blocker + "/data");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("the log shows on the console only"), std::string::npos)
        << run.errors;
    // The failure is to be reported once, so this second message about the same cause must not
    // appear.
    EXPECT_EQ(run.errors.find("cannot write the log file"), std::string::npos) << run.errors;
    fs::remove(blocker);
}

}  // namespace
