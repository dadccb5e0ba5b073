/*
 * Checks how preferences behave when permission bits stop the store from being written, created or
 * read. Each test prepares a folder in the parent process, then runs its checks in a forked child
 * that has given up root rights, since root would pass the permission checks. The child reports
 * back through its exit code alone. The parent then inspects the files to see what the child left
 * behind.
 */
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "StoreFiles.h"
#include "TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::StoreFiles;
using test::TempFolder;

// An exit code that differs from the 0 and 1 the checks give, so a child that could not run them
// is skipped and not counted as failed.
constexpr int kCannotDropRights = 77;

// Runs `body` in a child process that is refused what the permission bits refuse: root passes
// every permission check, so as root the child takes the rights of "nobody" first. Gives the
// child's exit code: 0 when its checks passed.
int RunWithoutRoot(const std::function<void()>& body) {
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(kCannotDropRights);
        body();
        std::fflush(stdout);
        // Failures recorded in the child stay in its own memory, so the exit code has to carry
        // them. _exit runs no exit handlers and flushes no buffers, which is why stdout is flushed
        // just before.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as shells do: an abort, signal 6,
    // gives 134.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A macro, because GTEST_SKIP returns from the function it stands in, and that has to be the test
// itself. After a skip, the rest of the test does not run.
#define EXPECT_CHILD_PASSES(body)                                                   \
    do {                                                                            \
        const int code = RunWithoutRoot(body);                                      \
        if (code == kCannotDropRights) GTEST_SKIP() << "cannot drop root rights";   \
        EXPECT_EQ(code, 0) << "the checks in the child process failed (see above)"; \
    } while (false)

void SetMode(const fs::path& path, fs::perms mode) {
    fs::permissions(path, mode, fs::perm_options::replace);
}

const PrefMap kSaved = {{"coins", 800}, {"fuel", 0.5f}, {"lang", std::string("zh")}};

struct ReadOnlyCase {
    const char* name;
    fs::perms folderMode;
    fs::perms fileMode;
    bool crashLog;  // the store still has the log and index of a writer that was killed
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOnlyStore : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, IsReadWarnedAboutOnceAndLeftAsItIs) {
    const ReadOnlyCase& c = GetParam();
    TempFolder folder;
    TempFolder source;
    PrefMap loaded;
    auto writer = PrefsStore::Open(source.path(), loaded);
    ASSERT_TRUE(writer->Commit(kSaved, {"coins", "fuel", "lang"}, false));
    // Closing the writer first leaves a store that was ended normally. Keeping it open during the
    // copy also catches the log and index files, as if the writer had been killed.
    if (!c.crashLog) writer.reset();
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
        if (fs::exists(source / name)) fs::copy_file(source / name, folder / name);
    writer.reset();
    // Read before the child runs, to show afterwards that neither the change to 1800 nor the Save
    // reached the file.
    const std::string bytes = StoreFiles::Read(folder / "prefs.db");
    for (const auto& entry : fs::directory_iterator(folder.path()))
        SetMode(entry.path(), c.fileMode);
    SetMode(folder.path(), c.folderMode);

    EXPECT_CHILD_PASSES([&] {
        LogCapture log(LogLevel::Warning);
        PlayerPrefs::Open(folder.path());
        EXPECT_FALSE(PlayerPrefs::persistent());
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 800);
        EXPECT_EQ(PlayerPrefs::GetFloat("fuel"), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("lang"), "zh");
        PlayerPrefs::SetInt("coins", 1800);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1800) << "the game plays on in memory";
        // One warning covers Open, Save and Close together.
        ASSERT_EQ(log.lines.size(), 1u) << log.text();
        EXPECT_NE(log.lines[0].find("memory only"), std::string::npos) << log.text();
    });
    EXPECT_EQ(StoreFiles::Read(folder / "prefs.db"), bytes);
    EXPECT_TRUE(StoreFiles::DamagedCopies(folder.path()).empty());
}

constexpr fs::perms kOpen = fs::perms::all;
// Entries can be listed and opened, but none can be created, renamed or removed.
constexpr fs::perms kReadOnlyFolder = fs::perms(0555);
constexpr fs::perms kReadOnlyFile = fs::perms(0444);

// The files are read-only in all four cases; what varies is whether the folder can be written and
// whether a log was left behind.
INSTANTIATE_TEST_SUITE_P(
    Prefs, ReadOnlyStore,
    testing::Values(ReadOnlyCase{"ReadOnlyFile", kOpen, kReadOnlyFile, false},
                    ReadOnlyCase{"ReadOnlyFolder", kReadOnlyFolder, kReadOnlyFile, false},
                    ReadOnlyCase{"ReadOnlyFolderAfterACrash", kReadOnlyFolder, kReadOnlyFile, true},
                    ReadOnlyCase{"ReadOnlyFileAfterACrash", kOpen, kReadOnlyFile, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsReadOnly, AFolderWhereNoStoreCanBeMadeKeepsValuesInMemory) {
    TempFolder folder;
    SetMode(folder.path(), kReadOnlyFolder);
    EXPECT_CHILD_PASSES([&] {
        LogCapture log(LogLevel::Warning);
        PlayerPrefs::Open(folder.path());
        PlayerPrefs::SetInt("rank", 4);
        PlayerPrefs::Save();
        EXPECT_FALSE(PlayerPrefs::persistent());
        EXPECT_EQ(PlayerPrefs::GetInt("rank"), 4);
        PlayerPrefs::Close();
        EXPECT_EQ(log.lines.size(), 1u) << log.text();
    });
    // The failed attempt must leave no partial files.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(PrefsReadOnly, AStoreNobodyMayReadIsKeptAsideAsDamaged) {
    TempFolder folder;
    StoreFiles::Fill(folder.path(), kSaved);
    const std::string bytes = StoreFiles::Read(folder / "prefs.db");
    // The file cannot be opened now, but renaming it depends on the rights of the folder, so it
    // can still be moved aside.
    SetMode(folder / "prefs.db", fs::perms::none);
    EXPECT_CHILD_PASSES([&] {
        LogCapture log(LogLevel::Warning);
        PlayerPrefs::Open(folder.path());
        // Unlike a read-only store, an unreadable one is replaced by a fresh store that does save;
        // it starts without the old keys.
        EXPECT_TRUE(PlayerPrefs::persistent());
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        PlayerPrefs::Close();
        ASSERT_EQ(log.lines.size(), 1u) << log.text();
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.text();
    });
    const auto copies = StoreFiles::DamagedCopies(folder.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(StoreFiles::Read(copies[0]), bytes);
}

}  // namespace
}  // namespace engine
