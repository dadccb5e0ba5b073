/*
 * Checks a read-only view of a file's bytes that has a single owner: moving hands the view over
 * and leaves the source empty, and a path that yields no bytes gives an empty view instead of an
 * exception. The fixture writes real files into a folder named after the process and the running
 * test.
 */
#include "engine/core/MappedFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::MappedFile;

class MappedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("citypatrol-mapped-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

TEST_F(MappedFileTest, HoldsTheFileBytesAndMovesOwnership) {
    // 70000 is no multiple of the usual 4096-byte page, so a size rounded up to whole pages would
    // show.
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
    MappedFile mapped = MappedFile::Open(Write("face.ttf", bytes));
    ASSERT_EQ(mapped.bytes().size(), bytes.size());
    // Where char is signed, a stored 200 reads as -56 and would not equal the unsigned 200 without
    // the cast.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), mapped.bytes().begin(),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));

    MappedFile moved = std::move(mapped);
    EXPECT_TRUE(mapped.empty());
    EXPECT_EQ(moved.bytes().back(), static_cast<unsigned char>(bytes.back()));
    // Assigns over a live mapping, which must be replaced by the new one.
    moved = MappedFile::Open(Write("other.ttf", "xyz"));
    EXPECT_EQ(moved.bytes().size(), 3u);
}

TEST_F(MappedFileTest, MissingEmptyOrNotAFileMapsNothing) {
    for (const fs::path& path : {folder_ / "absent.ttf", Write("empty.ttf", ""), folder_}) {
        SCOPED_TRACE(path.string());
        const MappedFile mapped = MappedFile::Open(path);
        EXPECT_TRUE(mapped.empty());
        EXPECT_TRUE(mapped.bytes().empty());
    }
}

}  // namespace
