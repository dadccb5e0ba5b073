/*
 * Checks that opening a damaged store keeps the damaged file under another name, recovers the rows
 * that can still be read and puts a working store in its place. Each test writes broken bytes into
 * a temporary folder, calls PrefsStore::Open and compares the warning, the recovered values and
 * the files left over. ExpectRepaired holds the checks common to the damaged databases, and
 * ExpectFaithfulSubset those for recovered rows. The damage comes from fixed seeds or exact cuts,
 * so a failure can be repeated.
 */
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "StoreFiles.h"
#include "TempFolder.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::StoreFiles;
using test::TempFolder;

// The same seed gives the same bytes on each run, and different seeds keep the tests' files apart.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Makes a valid SQLite database that holds some other program's table. It is closed before its
// bytes are read, so they include the inserted row.
std::string ForeignDatabase(const fs::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE scores(name TEXT, points INTEGER); "
                 "INSERT INTO scores VALUES('me', 10)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return StoreFiles::Read(scratch);
}

// After a damaged store: one warning, the damaged bytes kept under a new name, and a working
// store in its place.
void ExpectRepaired(const fs::path& folder, const LogCapture& log, const std::string& bytes,
                    const std::unique_ptr<PrefsStore>& store) {
    ASSERT_EQ(log.lines.size(), 1u) << log.text();
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.text();
    const auto copies = StoreFiles::DamagedCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(StoreFiles::Read(copies[0]), bytes) << "the damaged file must be kept as it was";
    // The warning has to name the copy, so that its reader can find the file.
    EXPECT_NE(log.lines[0].find(copies[0].filename().string()), std::string::npos);
    ASSERT_NE(store, nullptr);
}

// A plain function pointer is enough, as the lambdas below capture nothing. The scratch path is
// for makers that need a real file to build their bytes.
struct BadFile {
    const char* name;
    std::string (*bytes)(const fs::path& scratch);
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadStoreFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadStoreFile, IsKeptAsideAndAFreshStoreTakesItsPlace) {
    TempFolder folder;
    const std::string bytes = GetParam().bytes(folder / "scratch");
    // Removing a file that was never made is no error, so this also suits the cases that ignore
    // the scratch path.
    fs::remove(folder / "scratch");
    StoreFiles::Write(folder / "prefs.db", bytes);

    PrefMap values;
    {
        // The block closes the store before it is opened again. The store is destroyed before the
        // log, so a warning given while closing would still be caught.
        LogCapture log(LogLevel::Warning);
        auto store = PrefsStore::Open(folder.path(), values);
        ExpectRepaired(folder.path(), log, bytes, store);
        EXPECT_TRUE(values.empty());
        ASSERT_TRUE(store->Commit({{"coins", 800}}, {"coins"}, false));
    }
    // A second warning here would mean that the replacement store was itself taken for damaged.
    LogCapture quiet(LogLevel::Warning);
    auto reopened = PrefsStore::Open(folder.path(), values);
    EXPECT_TRUE(quiet.lines.empty()) << quiet.text();
    EXPECT_EQ(values, (PrefMap{{"coins", 800}}));
}

// SQLite accepts a file of zero length as a new, empty database, yet here it must count as
// damaged. "HeaderThenGarbage" starts with the 16 bytes SQLite looks for, its closing NUL
// included, and goes on to 16 + 8176 = 8192 bytes, so looking at the header alone would not reveal
// it.
INSTANTIATE_TEST_SUITE_P(
    Prefs, BadStoreFile,
    testing::Values(BadFile{"ZeroLength", [](const fs::path&) { return std::string(); }},
                    BadFile{"Garbage", [](const fs::path&) { return RandomBytes(12000, 7); }},
                    BadFile{"Text",
                            [](const fs::path&) { return std::string("coins=800\nrank=3\n"); }},
                    BadFile{"HeaderThenGarbage",
                            [](const fs::path&) {
                                return std::string("SQLite format 3\0", 16) + RandomBytes(8176, 8);
                            }},
                    BadFile{"AnotherDatabase", ForeignDatabase}),
    [](const auto& info) { return std::string(info.param.name); });

// Every recovered value must be the one that was stored; `least` of them at minimum.
void ExpectFaithfulSubset(const PrefMap& recovered, const PrefMap& original, std::size_t least) {
    EXPECT_GE(recovered.size(), least);
    for (const auto& [key, value] : recovered) {
        const auto stored = original.find(key);
        // Stops before the next line would read through the end iterator.
        ASSERT_NE(stored, original.end()) << key;
        EXPECT_EQ(stored->second, value) << key;
    }
}

TEST(PrefsRecovery, ATruncatedStoreGivesUpEveryRowBeforeTheCut) {
    TempFolder folder;
    const PrefMap original = StoreFiles::Sample(3000);
    StoreFiles::Fill(folder.path(), original);
    const auto size = fs::file_size(folder / "prefs.db");
    fs::resize_file(folder / "prefs.db", size / 2);
    // Read after the cut, since the copy kept aside must match the shortened file. For the 3000
    // rows, the bound below is 3000 * 2 / 5 = 1200, which leaves room under the 1500 or so that
    // half the file may hold.
    const std::string bytes = StoreFiles::Read(folder / "prefs.db");

    LogCapture log(LogLevel::Warning);
    PrefMap values;
    auto store = PrefsStore::Open(folder.path(), values);
    ExpectRepaired(folder.path(), log, bytes, store);
    // Rows go to pages in key order, so the first half of the file holds about the first half.
    ExpectFaithfulSubset(values, original, original.size() * 2 / 5);
    // The number in the warning must agree with the rows actually handed back.
    EXPECT_NE(log.lines[0].find("recovered " + std::to_string(values.size())), std::string::npos);
}

TEST(PrefsRecovery, ADamagedPageInTheMiddleCostsOnlyTheRowsOnIt) {
    TempFolder folder;
    const PrefMap original = StoreFiles::Sample(3000);
    StoreFiles::Fill(folder.path(), original);
    std::string bytes = StoreFiles::Read(folder / "prefs.db");
    const std::size_t pageSize = 4096;
    // Counts from zero and rounds down: a file of 40 pages gives 20, so bytes 81920 to 86015 are
    // overwritten. The start falls on a page boundary, so exactly one page is hit and the file
    // keeps its length.
    const std::size_t middlePage = bytes.size() / pageSize / 2;
    bytes.replace(middlePage * pageSize, pageSize, RandomBytes(pageSize, 9));
    StoreFiles::Write(folder / "prefs.db", bytes);

    LogCapture log(LogLevel::Warning);
    PrefMap values;
    auto store = PrefsStore::Open(folder.path(), values);
    ExpectRepaired(folder.path(), log, bytes, store);
    // About 80 rows fit a page; losing more than two pages' worth means a scan gave up too early.
    ExpectFaithfulSubset(values, original, original.size() - 160);
    // The first and the last key lie on either side of the damage, so finding both shows that
    // reading went on beyond the broken page.
    EXPECT_TRUE(values.contains("key00000"));
    EXPECT_TRUE(values.contains("key02999"));
}

TEST(PrefsRecovery, ALaterDamagedCopyNeverReplacesAnEarlierOne) {
    TempFolder folder;
    const std::string first = RandomBytes(5000, 1), second = RandomBytes(5000, 2);
    PrefMap values;
    for (const std::string& bytes : {first, second}) {
        LogCapture log(LogLevel::Warning);
        // On the second pass this removes the fresh store that the first Open put in place.
        fs::remove(folder / "prefs.db");
        StoreFiles::Write(folder / "prefs.db", bytes);
        // The returned store is dropped at once, so it is closed before the next pass replaces the
        // file.
        PrefsStore::Open(folder.path(), values);
        EXPECT_EQ(log.lines.size(), 1u) << log.text();
    }
    auto copies = StoreFiles::DamagedCopies(folder.path());
    ASSERT_EQ(copies.size(), 2u);
    // Compared as sets, because the order in which the copies are found does not matter.
    std::set<std::string> kept = {StoreFiles::Read(copies[0]), StoreFiles::Read(copies[1])};
    EXPECT_EQ(kept, (std::set<std::string>{first, second}));
}

// A new database would take a stray log for its own and replay foreign pages into itself.
TEST(PrefsRecovery, ALogWithoutItsDatabaseIsKeptAsideBeforeAStoreIsCreated) {
    TempFolder folder;
    const std::string orphan = RandomBytes(4000, 3);
    StoreFiles::Write(folder / "prefs.db-wal", orphan);
    LogCapture log(LogLevel::Warning);
    PrefMap values;
    auto store = PrefsStore::Open(folder.path(), values);
    ASSERT_EQ(log.lines.size(), 1u) << log.text();
    ASSERT_NE(store, nullptr);
    std::vector<fs::path> keptLogs;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") && name.ends_with("-wal"))
            keptLogs.push_back(entry.path());
    }
    ASSERT_EQ(keptLogs.size(), 1u);
    EXPECT_EQ(StoreFiles::Read(keptLogs[0]), orphan);
    // The new store is still open and may have a log of its own under this name, so the content is
    // compared rather than the file's absence.
    EXPECT_NE(StoreFiles::Read(folder / "prefs.db-wal"), orphan);
}

}  // namespace
}  // namespace engine
