/*
 * Checks that preferences written through PlayerPrefs read back with the right value and type,
 * both from memory and from a store on disk. The parameterised tests write, call Reopen and then
 * read, so one body covers both kinds of storage. The other tests call Open and Close themselves
 * to look at unsaved changes, a locked database and the trace of saves. PlayerPrefs holds its
 * state for the whole process, so values left by one test can be seen by the next unless they are
 * cleared.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Trace.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using test::TempFolder;

// Each test runs once with values only in memory and once through a store that is closed and
// opened again before reading, so storage has to give back what memory holds.
class PlayerPrefsTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (onDisk()) PlayerPrefs::Open(folder_.path());
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
    }
    // Close comes first, so the clearing that follows touches only the values left in memory,
    // which stay readable after closing. The folder is a member and outlives this call.
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
    }
    bool onDisk() const { return GetParam(); }
    // In the memory run this is only a Save. In the disk run the later reads have to come from
    // what Close left in the folder.
    void Reopen() {
        PlayerPrefs::Save();
        if (!onDisk()) return;
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder_.path());
        // Values outlive Close, so without this check a store that failed to open could let the
        // disk run pass on what memory still holds.
        ASSERT_TRUE(PlayerPrefs::persistent());
    }

    TempFolder folder_;
};

// The parameter becomes the last part of the test name: false gives "InMemory", true gives
// "Reopened".
INSTANTIATE_TEST_SUITE_P(Storage, PlayerPrefsTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reopened" : "InMemory"; });

TEST_P(PlayerPrefsTest, ValuesComeBackWithTheTypeTheyWereWrittenWith) {
    // The explicit length keeps all three bytes; built from the bare literal, the string would end
    // at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("whole", 1.0f);  // must not come back as the integer 1
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("lastposX", -319.25f);
    PlayerPrefs::SetString("lang", "zh");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("警察", "911 Great Job !");
    PlayerPrefs::SetString("nul", withNul);
    // The empty string is a key like the others, not a sign for "no key".
    PlayerPrefs::SetInt("", 7);
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("lastposX"), -319.25f);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "zh");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default "x" tells a stored empty string from a missing key, which would give "x".
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("警察"), "911 Great Job !");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetInt(""), 7);
}

TEST_P(PlayerPrefsTest, MissingKeysAndReadsOfAnotherTypeGiveTheReadersDefault) {
    PlayerPrefs::SetInt("coins", 800);
    PlayerPrefs::SetFloat("fuel", 0.5f);
    PlayerPrefs::SetString("secfirstlaunch", "0");
    Reopen();

    // One row holds what the three readers must give for one key. The defaults differ from the
    // stored values, so a silent conversion shows: "fuel" holds 0.5, and GetInt must give -1, not
    // 0; "secfirstlaunch" holds the text "0", and GetInt must again give -1 rather than parse it.
    struct Case {
        const char* key;
        int intRead;
        float floatRead;
        std::string stringRead;
    };
    const Case cases[] = {
        {"coins", 800, -1.0f, "def"},
        {"fuel", -1, 0.5f, "def"},
        {"secfirstlaunch", -1, -1.0f, "0"},
        {"rank", -1, -1.0f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.intRead);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.floatRead);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "def"), c.stringRead);
    }
    // With no default passed, a missing key reads as 0 or as an empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("rank"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "");
}

TEST_P(PlayerPrefsTest, OverwritingWithAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("tire", 2);
    // Puts the integer into the store before the string is written, so the disk run has to replace
    // a saved value and its type, not just a pending change.
    Reopen();
    PlayerPrefs::SetString("tire", "slick");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("tire", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("tire"), "slick");
}

TEST_P(PlayerPrefsTest, DeletedKeysStayDeleted) {
    PlayerPrefs::SetInt("coins", 800);
    PlayerPrefs::SetInt("rank", 3);
    Reopen();
    // The key is already saved at this point, so the deletion must reach the store too. Deleting a
    // key that was never set must do no harm.
    PlayerPrefs::DeleteKey("coins");
    PlayerPrefs::DeleteKey("never-set");
    // Checked before the save as well, because a deletion has to show in memory at once.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("rank"), 3);
}

TEST_P(PlayerPrefsTest, DeleteAllClearsTheStoreButKeepsKeysSetAfterIt) {
    PlayerPrefs::SetInt("coins", 800);
    PlayerPrefs::SetInt("iap-car3", 1);
    Reopen();
    // The clearing and the new key go out in the same save. The clearing has to take effect first,
    // or "firstlaunch" would be wiped along with the old keys.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::SetInt("firstlaunch", 1);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("iap-car3"));
    EXPECT_EQ(PlayerPrefs::GetInt("firstlaunch"), 1);
}

TEST_P(PlayerPrefsTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    PlayerPrefs::SetFloat("fuel", 0.75f);
    // Three values are refused, two for "fuel" and one for "maxspeed", so three warnings are due.
    // The capture stays alive through Reopen, which must add none.
    LogCapture log(LogLevel::Warning);
    PlayerPrefs::SetFloat("fuel", NAN);
    PlayerPrefs::SetFloat("fuel", INFINITY);
    PlayerPrefs::SetFloat("maxspeed", -INFINITY);
    Reopen();
    EXPECT_EQ(log.lines.size(), 3u) << log.text();
    EXPECT_EQ(PlayerPrefs::GetFloat("fuel"), 0.75f);
    EXPECT_FALSE(PlayerPrefs::HasKey("maxspeed"));
}

TEST(PlayerPrefsStore, CloseWritesWhatWasNotSaved) {
    TempFolder folder;
    PlayerPrefs::Open(folder.path());
    PlayerPrefs::SetInt("coins", 1200);
    PlayerPrefs::Save();
    // Changed after the last Save, so the store still holds 1200 here. Reading 3200 after the
    // second Open shows that Close wrote the pending change.
    PlayerPrefs::SetInt("coins", 3200);
    PlayerPrefs::SetFloat("distancekm", 12.5f);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3200) << "values stay readable after closing";

    PlayerPrefs::Open(folder.path());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3200);
    EXPECT_EQ(PlayerPrefs::GetFloat("distancekm"), 12.5f);
    PlayerPrefs::Close();
}

TEST(PlayerPrefsStore, OpeningAStoreReplacesWhatWasInMemory) {
    TempFolder folder;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("memory-only", 1);
    // No store is open, so this save has no folder to write to, and the key must not turn up in
    // the store opened next.
    PlayerPrefs::Save();
    PlayerPrefs::Open(folder.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("memory-only"));
    PlayerPrefs::Close();
}

// Another connection holding the write lock makes commits fail the way a full or failing disk
// does: nothing may be lost, the game warns once and the changes go out with a later save.
TEST(PlayerPrefsStore, AFailedSaveKeepsTheChangesForTheNextOne) {
    TempFolder folder;
    PlayerPrefs::Open(folder.path());
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::Save();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nothing yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log(LogLevel::Warning);
    PlayerPrefs::SetInt("coins", 900);
    PlayerPrefs::Save();
    // A second change during the same failure: the next save also fails, but must not warn again.
    PlayerPrefs::SetInt("rank", 2);
    PlayerPrefs::Save();
    EXPECT_EQ(log.lines.size(), 1u) << log.text();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing was set since the failed saves, so this one has to carry both held-back changes,
    // "coins" at 900 and "rank" at 2.
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder.path());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("rank"), 2);
    PlayerPrefs::Close();
}

// Gives the lines without their line ends. A file that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Where the window was is the desktop's business, not the game's: a windowed game traces as a
// headless one.
TEST(PlayerPrefsTrace, EverySaveListsTheKeysChangedSinceThePreviousOneSortedButTheWindows) {
    TempFolder folder;
    PlayerPrefs::Open(folder.path());
    PlayerPrefs::SetInt("old", 1);
    PlayerPrefs::Save();
    // Opened after the first save, so the save that stored "old" is not in the trace.
    ASSERT_TRUE(Trace::Open((folder / "trace.jsonl").string()));

    // "rank" is set twice but listed once, the deleted "old" counts as changed, and "window.width"
    // is left out. The keys were touched in the order rank, coins, old and are listed as coins,
    // old, rank.
    PlayerPrefs::SetInt("rank", 1);
    PlayerPrefs::SetInt("coins", 800);
    PlayerPrefs::SetInt("rank", 2);
    PlayerPrefs::SetInt("window.width", 900);
    PlayerPrefs::DeleteKey("old");
    PlayerPrefs::Save();
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("window.x", 40);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder.path());
    EXPECT_EQ(PlayerPrefs::GetInt("window.x"), 40) << "saved all the same";
    // Clearing counts as a change to each key it removes, so the save made by Close lists "coins"
    // and "rank" beside the new "lang". "old" was gone before and is not listed again.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("lang", "en");
    PlayerPrefs::Close();
    Trace::Close();

    const std::vector<std::string> expected = {
        R"({"t":0,"event":"save","keys":["coins","old","rank"]})",
        R"({"t":0,"event":"save","keys":[]})",
        R"({"t":0,"event":"save","keys":["coins","lang","rank"]})",
    };
    EXPECT_EQ(ReadLines(folder / "trace.jsonl"), expected);
}

}  // namespace
}  // namespace engine
