/*
 * Runs the built game as a child process through the shell and judges it by its exit code, its
 * trace file and its saved preferences. Each test has a temporary folder named after the process
 * and the test, removed at the end. Run builds the command; Trace and SavedText read the files it
 * left, so they are called after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

// Runs the real executable from an empty data folder, as a player's first start would.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("citypatrol-boot-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken-off run with the same process id may have left; an old prefs.db
        // would make this no first start.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(const std::string& extra) {
        // A cache folder of the test's own: the user's is never touched.
        const std::string command = "XDG_CACHE_HOME=" + (dir_ / "cache").string() + " " +
                                    std::string(CITYPATROL_EXE) + " --headless --seconds 5 --data-dir " +
                                    (dir_ / "data").string() + " --trace " + (dir_ / "t.jsonl").string() +
                                    " " + extra + " 2>/dev/null";
        // This is the raw wait status, not the exit code: on Linux an exit with 2 comes back as
        // 512, so tests that expect 2 use WEXITSTATUS. A plain 0 already means a normal exit with
        // code 0.
        return std::system(command.c_str());
    }
    std::string Trace() const {
        std::ifstream in(dir_ / "t.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string SavedText(const std::string& key) const {
        sqlite3* db = nullptr;
        // Stays empty when the database does not open or has no such key, so the caller's
        // comparison fails.
        std::string value;
        if (sqlite3_open_v2((dir_ / "data" / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr);
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
        }
        // Runs after a failed open too, since SQLite usually hands back a handle even then.
        sqlite3_close(db);
        return value;
    }

    fs::path dir_;
};

TEST_F(BootTest, BootsTheSplashThenItsNextSceneAndSavesChinese) {
    ASSERT_EQ(Run(""), 0);
    const std::string trace = Trace();
    const auto health = trace.find(R"("event":"scene","name":"health")");
    ASSERT_NE(health, std::string::npos) << trace;
    // Starting one past the first hit finds a later scene line, whatever its name.
    EXPECT_NE(trace.find(R"("event":"scene","name")", health + 1), std::string::npos) << trace;
    EXPECT_EQ(SavedText("lang"), "zh");
}

TEST_F(BootTest, OverseasChannelPlaysInEnglish) {
    ASSERT_EQ(Run("--channel overseas"), 0);
    EXPECT_EQ(SavedText("lang"), "en");
}

TEST_F(BootTest, BadOptionExitsWithUsage) {
    EXPECT_EQ(WEXITSTATUS(Run("--no-such-option")), 2);
}

TEST_F(BootTest, BadQualityFrameRateOrLanguageTableExitsWithCodeTwo) {
    const std::string cases[] = {"--quality ultra", "--frame-rate 0", "--frame-rate 300",
                                 "--lang-table " + (dir_ / "no-such-table").string()};
    for (const std::string& c : cases) EXPECT_EQ(WEXITSTATUS(Run(c)), 2) << c;
}

// The preset is stored as the slider stores it, and a stored one out of range is used as it is:
// the city's presets read it as high.
TEST_F(BootTest, TheQualityOptionIsStoredBeforeTheCityReadsIt) {
    ASSERT_EQ(Run("--scene FreeFlight --quality low"), 0);
    EXPECT_EQ(SavedText("quality"), "-1");
    EXPECT_NE(Trace().find(R"("event":"quality","quality":-1,"level":0,"farClip":500)"),
              std::string::npos)
        << Trace();
    // Same data folder and no option this time, so the preset has to come from prefs.db.
    ASSERT_EQ(Run("--scene FreeFlight"), 0) << "the stored preset stays";
    EXPECT_NE(Trace().find(R"("quality":-1,"level":0)"), std::string::npos);
}

TEST_F(BootTest, AMalformedDateOrInputScriptExitsWithCodeTwo) {
    const fs::path bad = dir_ / "bad.jsonl";
    // The first line is valid and the second is cut off, so an error further down must refuse the
    // script too.
    std::ofstream(bad) << "{\"t\":0.5,\"tap\":\"btNext\"}\n{\"t\":1,\"tap\":\n";
    const fs::path good = dir_ / "good.jsonl";
    std::ofstream(good) << "{\"t\":0.5,\"tap\":\"btNowhere\"}\n{\"t\":1,\"down\":[10,10]}\n";
    // 2024 is a leap year: February 30 is refused here, while February 29 is accepted below.
    const std::string cases[] = {"--date 2024-02-30T00:00:00Z", "--date yesterday",
                                 "--input " + bad.string(), "--input " + (dir_ / "none").string()};
    for (const std::string& c : cases) EXPECT_EQ(WEXITSTATUS(Run(c)), 2) << c;
    EXPECT_EQ(Run("--date 2024-02-29T12:00:00Z --input " + good.string()), 0)
        << "an unknown widget is only a log line";
}

}  // namespace
