/*
 * Exercises a stamped cache file on the real file system: what is written comes back whole, and a
 * file that is short, damaged or written under another stamp is refused with a state that tells
 * which. The fixture hands out a private folder and raw access to the stored bytes, so a test can
 * write through CacheFile, alter the file behind its back and read it again. Write answers with an
 * error text, empty on success; Read answers with a state and the bytes. The folder lookup test
 * changes the process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/core/CacheFile.h"

namespace {

namespace fs = std::filesystem;
using engine::CacheFile;
using State = CacheFile::State;

// A folder of the test's own: test processes run side by side.
class CacheFileTest : public ::testing::Test {
protected:
    // The folder is cleared but not created, so a first Write has to make both it and "sub". The
    // process id separates parallel processes, the counter separates tests within one.
    void SetUp() override {
        static int made = 0;
        folder_ = fs::path(::testing::TempDir()) /
                  ("citypatrol-cachefile-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        fs::remove_all(folder_);
    }
    void TearDown() override {
        // The error_code overload does not throw for a file system error, so a failed clean-up
        // cannot fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Bytes step by 7 modulo 256, so seed 1 gives 1, 8, 15 and so on. Payloads of equal size but
    // different seeds differ at every position.
    static std::vector<std::uint8_t> Payload(std::size_t size, std::uint8_t seed) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
        return bytes;
    }
    std::vector<std::uint8_t> FileBytes() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the stored file, header included. The stream does not create folders, so a Write
    // must have made "sub" first.
    void SetFileBytes(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path file() const { return folder_ / "sub" / "thing.bin"; }

    fs::path folder_;
};

TEST_F(CacheFileTest, WhatIsWrittenIsReadBackAndAWriteReplacesIt) {
    const CacheFile cache(file(), "build 1");
    EXPECT_EQ(cache.Read().state, State::Missing);
    ASSERT_EQ(cache.Write(Payload(5000, 1)), "");
    CacheFile::Contents read = cache.Read();
    ASSERT_EQ(read.state, State::Read);
    EXPECT_EQ(read.bytes, Payload(5000, 1));
    ASSERT_EQ(cache.Write(Payload(3, 9)), "");
    EXPECT_EQ(cache.Read().bytes, Payload(3, 9));
    // An empty payload is a valid entry: it reads back as Read with no bytes, whereas a file of
    // zero length is CutShort.
    ASSERT_EQ(cache.Write({}), "");
    read = cache.Read();
    EXPECT_EQ(read.state, State::Read);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1) << "a temporary file was left";
}

// Nothing but the whole, undamaged file of the same stamp is taken.
TEST_F(CacheFileTest, ACutShortDamagedOrStaleFileIsNotTaken) {
    ASSERT_EQ(CacheFile(file(), "build 1").Write(Payload(4000, 3)), "");
    const std::vector<std::uint8_t> good = FileBytes();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        State expected;
    };
    std::vector<Case> cases = {
        {"empty", {}, State::CutShort},
        {"magic only", {good.begin(), good.begin() + 8}, State::CutShort},
        {"cut in the stamp", {good.begin(), good.begin() + 20}, State::CutShort},
        {"cut in the sizes", {good.begin(), good.begin() + 35}, State::CutShort},
        {"cut in the bytes", {good.begin(), good.end() - 1000}, State::CutShort},
        {"one byte short", {good.begin(), good.end() - 1}, State::CutShort},
        {"garbage", Payload(6000, 77), State::Damaged},
        {"a byte more", good, State::Damaged},
        {"a flipped byte", good, State::Damaged},
        {"a flipped first byte", good, State::Damaged},
    };
    // These indices refer to the last three rows above, which start as copies of the good file;
    // adding or moving a row means changing them too.
    cases[7].bytes.push_back(0);
    cases[8].bytes[good.size() - 2000] ^= 0x10;
    cases[9].bytes[0] ^= 0x01;
    for (const Case& c : cases) {
        SetFileBytes(c.bytes);
        const CacheFile::Contents read = CacheFile(file(), "build 1").Read();
        EXPECT_EQ(read.state, c.expected) << c.what;
        EXPECT_TRUE(read.bytes.empty()) << c.what;
    }
    // The intact file is Stale under another stamp and still readable under its own afterwards, so
    // a stale read must not delete or alter it.
    SetFileBytes(good);
    EXPECT_EQ(CacheFile(file(), "build 2").Read().state, State::Stale);
    EXPECT_EQ(CacheFile(file(), "build 1").Read().state, State::Read);
}

TEST_F(CacheFileTest, AFolderThatCannotBeMadeOrWrittenIsReported) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "plain").put('x');
    // Neither parent can become a folder: /proc takes no new directories, and "plain" is a regular
    // file. Reading such a path is simply Missing.
    for (const fs::path& path : {fs::path("/proc/self/citypatrol-nowhere/thing.bin"),
                                 folder_ / "plain" / "thing.bin"}) {
        const std::string error = CacheFile(path, "b").Write(Payload(10, 1));
        EXPECT_NE(error, "") << path;
        EXPECT_EQ(CacheFile(path, "b").Read().state, State::Missing) << path;
    }
    if (::geteuid() == 0) return;  // permissions do not hold the superuser back
    fs::create_directories(folder_ / "locked");
    fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(CacheFile(folder_ / "locked" / "thing.bin", "b").Write(Payload(10, 1)), "");
    // Write permission comes back before TearDown, since entries inside a folder without it could
    // not be removed.
    fs::permissions(folder_ / "locked", fs::perms::owner_all);
}

// Processes that share the folder write and read the same file at once: a reader gets one whole
// file or none, never half of one (threads race the same way processes do).
TEST_F(CacheFileTest, WritersAndReadersSideBySideSeeWholeFilesOnly) {
    constexpr int kWriters = 4, kWrites = 12, kReaders = 2, kReads = 150;
    std::vector<std::thread> threads;
    std::vector<std::string> errors(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            // A writer stops at its first error, so that message is not overwritten. Each thread
            // touches only its own slot of errors or bad, which needs no lock.
            for (int n = 0; n < kWrites && errors[w].empty(); ++n)
                errors[w] = CacheFile(file(), "b").Write(Payload(20000 + w * 70000, static_cast<std::uint8_t>(w)));
        });
    }
    std::vector<int> bad(kReaders, 0);
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&, r] {
            for (int n = 0; n < kReads; ++n) {
                const CacheFile::Contents read = CacheFile(file(), "b").Read();
                // Missing is fair until the first writer has finished; CutShort, Damaged or Stale
                // counts as a bad read.
                if (read.state == State::Missing) continue;
                bool whole = read.state == State::Read;
                if (whole) {
                    // The size tells which writer made the file: 90000 bytes give (90000 - 20000)
                    // / 70000 = 1. A size under 20000 wraps round to a huge number and fails the w
                    // < kWriters check; one in between fails the comparison with the payload.
                    const std::size_t w = (read.bytes.size() - 20000) / 70000;
                    whole = w < kWriters && read.bytes == Payload(20000 + w * 70000, static_cast<std::uint8_t>(w));
                }
                bad[r] += whole ? 0 : 1;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& e : errors) EXPECT_EQ(e, "");
    for (int b : bad) EXPECT_EQ(b, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1) << "a temporary file was left";
}

TEST(CacheFolderTest, IsUnderXdgCacheHomeElseUnderHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate what getenv returned; after this xdg only tells whether
    // the variable was set.
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(CacheFile::DefaultFolder("game"), fs::path("/somewhere/cache/game"));
    setenv("XDG_CACHE_HOME", "", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(CacheFile::DefaultFolder("game"), fs::path(home) / ".cache" / "game");
    }
    if (xdg) {
        setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

}  // namespace
