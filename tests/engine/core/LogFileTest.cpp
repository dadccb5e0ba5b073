/*
 * Checks a log file that starts afresh on each opening, keeps one predecessor and stops at a size
 * cap, and the hook that lets Debug write into it. The fixture supplies a private folder and
 * helpers to open and read back. Tests destroy the LogFile before reading, so that its output is
 * complete on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/LogFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        static int serial = 0;
        folder_ = fs::path(::testing::TempDir()) /
                  ("citypatrol-log-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(folder_);
    }
    ~LogFileTest() override {
        // Debug is global and was given a raw pointer, so it is detached here before another test
        // can log through it.
        Debug::SetFile(nullptr);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Read(const char* name) const {
        std::ifstream in(folder_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::unique_ptr<LogFile> Open(std::uintmax_t cap = LogFile::kDefaultCap) {
        std::string whyNot;
        auto file = LogFile::Open(folder_.string(), whyNot, cap);
        EXPECT_TRUE(file) << whyNot;
        return file;
    }

    fs::path folder_;
};

TEST_F(LogFileTest, EachRunStartsAFreshFileAndKeepsOnlyThePreviousOne) {
    for (const char* run : {"first run", "second run", "third run"}) {
        // Destroyed at the end of each pass, so a run is closed before the next one opens.
        auto file = Open();
        file->Write(run);
    }
    EXPECT_EQ(Read(LogFile::kName), "third run\n");
    EXPECT_EQ(Read(LogFile::kPreviousName), "second run\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(LogFileTest, AFileAtItsCapEndsWithALineSayingSoAndTakesNothingMore) {
    constexpr std::uintmax_t cap = 400;
    auto file = Open(cap);
    // The lines would need 10 * 7 + 90 * 8 = 790 bytes with their newlines, well over the cap of
    // 400.
    for (int i = 0; i < 100; ++i) file->Write("line " + std::to_string(i));
    EXPECT_TRUE(file->cut());
    file.reset();
    const std::string text = Read(LogFile::kName);
    EXPECT_LE(text.size(), cap);
    EXPECT_EQ(text.rfind("line 0\n", 0), 0u);
    // Starting at size - 2 skips the final newline: in "a\nb\n" the search from index 2 finds
    // index 1, leaving "b\n".
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_NE(last.find("cut here at the file's cap of 400 bytes"), std::string::npos) << last;
    EXPECT_EQ(text.find("line 99"), std::string::npos);
}

TEST_F(LogFileTest, AFolderThatCannotTakeTheFileSaysWhy) {
    std::string whyNot;
    EXPECT_FALSE(LogFile::Open((folder_ / "missing").string(), whyNot));
    EXPECT_FALSE(whyNot.empty());
    std::ofstream(folder_ / "plain-file") << "not a folder";
    whyNot.clear();
    EXPECT_FALSE(LogFile::Open((folder_ / "plain-file").string(), whyNot));
    EXPECT_FALSE(whyNot.empty());
}

TEST_F(LogFileTest, EveryLevelReachesTheFileWhileTheConsoleIsQuiet) {
    auto file = Open();
    Debug::SetFile(file.get());
    Debug::SetQuiet(true);
    Debug::Log("channel: state 2");
    Debug::LogWarning("a warning");
    Debug::LogError("an error");
    Debug::SetQuiet(false);
    // Detach first, then destroy; the other way round Debug would briefly hold a dangling pointer.
    Debug::SetFile(nullptr);
    file.reset();
    const std::string text = Read(LogFile::kName);
    for (const char* line : {" channel: state 2\n", " warning: a warning\n", " error: an error\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

}  // namespace
}  // namespace engine
