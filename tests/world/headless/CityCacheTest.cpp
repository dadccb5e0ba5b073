/*
 * Runs CityCache::Make on a small city and checks the city it returns, the lines it logs and the
 * file it leaves behind. The fixture points the cache at a folder of its own before a test and at
 * none afterwards; UseFolder sets state that outlasts the call, so it decides what later Make and
 * FileFor calls do. Cities are compared by their serialized bytes and by what their lookups
 * answer, which lets a city read from disk be held against a generated one. LogCapture objects
 * live in narrow scopes, so a line count belongs to the Make call beside it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/core/BinaryWriter.h"
#include "engine/core/CacheFile.h"
#include "engine/physics/TriangleTree.h"
#include "tests/support/LogCapture.h"
#include "world/CityCache.h"
#include "world/CityCodec.h"
#include "world/TerrainBuilder.h"

namespace {

namespace fs = std::filesystem;
using city::CityCache;
using city::CityLayout;

// A small city, quick to make, and a cache folder of the test's own (test processes run side by
// side; the player's own cache folder is never touched).
class CityCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel processes apart and the counter keeps fixtures within one
        // process apart. The folder is cleared but not created here; a later test relies on it
        // being absent.
        static int made = 0;
        folder_ = fs::path(::testing::TempDir()) /
                  ("citypatrol-citycache-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        fs::remove_all(folder_);
        CityCache::UseFolder(folder_);
        params_.cityHalfSize = 800.0f;
        params_.seed = 7;
        params_.heightResolution = 129;
        params_.groundResolution = 256;
    }
    void TearDown() override {
        CityCache::UseFolder({});
        // The error_code overload of remove_all does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Raw bytes, with no white space skipped. A file that cannot be opened gives an empty vector
    // instead of an error.
    std::vector<std::uint8_t> FileBytes() const {
        std::ifstream in(CityCache::FileFor(params_), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void SetFileBytes(const std::vector<std::uint8_t>& bytes) const {
        // Truncating matters for the shorter cases: without it the tail of the longer file could
        // stay behind them.
        std::ofstream out(CityCache::FileFor(params_), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder_;
    city::CityParameters params_;
};

// The city must have its terrain tree. One made without a cache folder has none, so the caller has
// to build it first.
std::vector<std::uint8_t> TreeBytes(const CityLayout& c) {
    engine::BinaryWriter out;
    c.terrainTree->Write(out);
    return out.Take();
}

std::vector<std::uint8_t> RecordBytes(const CityLayout& c) {
    engine::BinaryWriter out;
    city::CityCodec::Write(c, out);
    return out.Take();
}

// Every record of the two cities, bit for bit, and what the lookups built on them answer.
void ExpectSameCity(const CityLayout& a, const CityLayout& b) {
    EXPECT_TRUE(RecordBytes(a) == RecordBytes(b));
    EXPECT_EQ(TreeBytes(a), TreeBytes(b));
    std::mt19937 random(5);
    // The cities compared here have a half size of 800, so the points reach 50 past the edge and
    // cover answers outside the city too.
    std::uniform_real_distribution<float> across(-850.0f, 850.0f);
    for (int n = 0; n < 300; ++n) {
        const engine::Vector3 p{across(random), a.groundY, across(random)};
        const city::LanePoint pa = a.NearestLanePoint(p), pb = b.NearestLanePoint(p);
        // Exact equality is meant, with no tolerance. A failed ASSERT leaves this helper, not the
        // test that called it.
        ASSERT_EQ(pa.lane, pb.lane);
        ASSERT_EQ(pa.position, pb.position);
        ASSERT_EQ(a.RoadAt(p.x, p.z), b.RoadAt(p.x, p.z));
        ASSERT_EQ(a.WaterDistance(p.x, p.z), b.WaterDistance(p.x, p.z));
        ASSERT_EQ(a.HeightAt(p.x, p.z), b.HeightAt(p.x, p.z));
    }
}

TEST_F(CityCacheTest, TheFirstMakeSavesTheCityAndTheNextReadsTheSameCity) {
    CityCache::City made, read;
    {
        LogCapture log;
        made = CityCache::Make(params_);
        EXPECT_EQ(log.lines.size(), 1u) << log.text();
        EXPECT_EQ(log.Count("missing: generated the city and saved it"), 1) << log.text();
    }
    ASSERT_TRUE(fs::exists(CityCache::FileFor(params_)));
    {
        LogCapture log;
        read = CityCache::Make(params_);
        EXPECT_EQ(log.lines.size(), 1u) << log.text();
        EXPECT_EQ(log.Count(": read"), 1) << log.text();
    }
    ExpectSameCity(made.layout, read.layout);
    ASSERT_TRUE(made.minimap && read.minimap);
    EXPECT_TRUE(std::ranges::equal(made.minimap->GetPixels32(), read.minimap->GetPixels32()));
    // Generated without a cache, the terrain builder makes the same tree.
    CityCache::UseFolder({});
    // Make leaves terrainTree null without a folder, so it is filled in before ExpectSameCity
    // writes it out.
    CityLayout generated = CityCache::Make(params_).layout;
    generated.terrainTree =
        engine::TriangleTree::Build(*city::TerrainBuilder::MakeCollisionMesh(generated.terrain));
    ExpectSameCity(generated, read.layout);
}

// Each is made again and saved with one line saying why; the next start reads the new file.
TEST_F(CityCacheTest, ACutShortGarbledOrStaleFileIsMadeAgainWithOneLine) {
    const CityLayout made = [this] {
        LogCapture quiet;
        return CityCache::Make(params_).layout;
    }();
    // Every repaired file is compared with these bytes, so saving the same city twice has to give
    // the same file.
    const std::vector<std::uint8_t> good = FileBytes();
    // Garbage is a third of the good length, yet the reason expected below is damage and not a
    // short file.
    std::vector<std::uint8_t> garbage(good.size() / 3);
    std::mt19937 random(11);
    for (std::uint8_t& b : garbage) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> flipped = good;
    // Flips one bit of the middle byte and keeps the length, so size alone cannot give the change
    // away.
    flipped[good.size() / 2] ^= 0x40;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut short", {good.begin(), good.begin() + good.size() / 2}, "cut short"},
        {"garbage", garbage, "damaged"},
        {"one changed bit", flipped, "damaged"},
    };
    for (const Case& c : cases) {
        SetFileBytes(c.bytes);
        {
            LogCapture log;
            ExpectSameCity(made, CityCache::Make(params_).layout);
            EXPECT_EQ(log.lines.size(), 1u) << c.what << "\n" << log.text();
            EXPECT_EQ(log.Count(std::string(c.reason) + ": generated the city and saved it"), 1)
                << c.what << "\n" << log.text();
        }
        EXPECT_EQ(FileBytes(), good) << c.what;
    }
    // Another build's file is as good as none, whatever it holds.
    const std::vector<std::uint8_t> payload{1, 2, 3};
    ASSERT_EQ(engine::CacheFile(CityCache::FileFor(params_), "another build").Write(payload), "");
    LogCapture log;
    ExpectSameCity(made, CityCache::Make(params_).layout);
    EXPECT_EQ(log.Count("written by another build: generated the city and saved it"), 1) << log.text();
    EXPECT_EQ(FileBytes(), good);
}

TEST_F(CityCacheTest, AFolderThatTakesNoFileGivesOneWarningAndTheCityStill) {
    // On Linux /proc/self is made by the kernel and takes no new folders, even from root, whom
    // plain folder permissions would not stop.
    CityCache::UseFolder("/proc/self/citypatrol-cache");
    // The failed save leaves nothing to read, so the second start has to generate and warn just
    // like the first.
    for (int start = 0; start < 2; ++start) {
        LogCapture log;
        const CityCache::City city = CityCache::Make(params_);
        EXPECT_EQ(log.lines.size(), 1u) << log.text();
        EXPECT_EQ(log.problems(), 1) << log.text();
        EXPECT_EQ(log.Count("cannot be saved"), 1) << log.text();
        EXPECT_FALSE(city.layout.lanes.empty());
        EXPECT_TRUE(city.layout.terrainTree);
    }
}

TEST_F(CityCacheTest, WithoutAFolderOnlyTheRecordsAreMadeAndNothingIsWrittenOrSaid) {
    CityCache::UseFolder({});
    LogCapture log;
    const CityCache::City city = CityCache::Make(params_);
    EXPECT_TRUE(log.lines.empty()) << log.text();
    EXPECT_FALSE(city.layout.lanes.empty());
    EXPECT_FALSE(city.layout.terrainTree);
    EXPECT_FALSE(city.minimap);
    // Holds because SetUp merely names the folder and Make had no folder to write to.
    EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
