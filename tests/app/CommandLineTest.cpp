/*
 * Checks CommandLine::Parse and DefaultDataDir directly, without starting the game. Parse fills
 * the options object it is given and returns a text that is empty on success, so the tests first
 * check that text and then the fields. A table covers which argument lists are accepted; the other
 * tests cover stored values, defaults and the data folder's path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"

namespace {

// `ok` is compared with whether the returned text is empty, so a row tests acceptance, not the
// wording or the stored values.
struct Case {
    std::vector<std::string> args;
    bool ok;
};

// Some rows belong together: --random-inputs is refused alone but passes with --autoplay or
// --autoplay-minigame, and --replay is refused beside --seed, --data-dir or --record. The frame
// rates 9, 10, 240 and 241 mark both ends of the accepted range.
TEST(CommandLineTest, AcceptsGoodOptionsAndRefusesBadOnes) {
    const Case cases[] = {
        {{}, true},
        {{"--headless", "--seconds", "5", "--seed", "42", "--trace", "t.jsonl"}, true},
        {{"--seconds", "0.5"}, true},
        {{"--channel", "overseas", "--scene", "FreeFlight", "--data-dir", "saves"}, true},
        {{"--bogus"}, false},
        {{"--seconds"}, false},
        {{"--seconds", "-1"}, false},
        {{"--seconds", "soon"}, false},
        {{"--seconds", "nan"}, false},
        {{"--seed", "-3"}, false},
        {{"--seed", "12x"}, false},
        {{"--scene", ""}, false},
        {{"--headless", "--autoplay", "--random-inputs", "--bench", "--verbose"}, true},
        {{"--random-inputs"}, false},
        {{"--record", "r.jsonl", "--seed", "3", "--autoplay"}, true},
        {{"--replay", "r.jsonl", "--headless", "--trace", "t.jsonl", "--bench"}, true},
        {{"--replay", "r.jsonl", "--seed", "3"}, false},
        {{"--replay", "r.jsonl", "--data-dir", "d"}, false},
        {{"--replay", "r.jsonl", "--record", "s.jsonl"}, false},
        {{"--autoplay-minigame", "--random-inputs"}, true},
        {{"--videos", "watch"}, true},
        {{"--videos", "close"}, true},
        {{"--videos", "none"}, true},
        {{"--videos", "Watch"}, false},
        {{"--videos", ""}, false},
        {{"--videos"}, false},
        {{"--date", "2024-05-01T08:00:00Z", "--input", "taps.jsonl"}, true},
        {{"--date", "2024-05-01"}, false},
        {{"--date", "2024-05-01T08:00:00"}, false},
        {{"--input", ""}, false},
        {{"--quality", "low"}, true},
        {{"--quality", "high"}, true},
        {{"--quality", "ultra"}, false},
        {{"--quality", "1"}, false},
        {{"--frame-rate", "10"}, true},
        {{"--frame-rate", "240"}, true},
        {{"--frame-rate", "0"}, false},
        {{"--frame-rate", "9"}, false},
        {{"--frame-rate", "241"}, false},
        {{"--frame-rate", "20.5"}, false},
        {{"--lang-table", "/nonexistent/lang"}, false},
        {{"--lang-table", "/"}, false},
    };
    for (const Case& c : cases) {
        // A new object for each row, so no row sees values left by the one before.
        CommandLine options;
        EXPECT_EQ(CommandLine::Parse(c.args, options).empty(), c.ok) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, ReadsValues) {
    CommandLine options;
    ASSERT_TRUE(CommandLine::Parse({"--seed", "7", "--seconds", "3", "--channel", "overseas"}, options).empty());
    EXPECT_EQ(options.seed, 7u);
    EXPECT_DOUBLE_EQ(*options.seconds, 3.0);
    EXPECT_EQ(*options.channel, "overseas");
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.autoplay);
    ASSERT_TRUE(CommandLine::Parse({"--autoplay", "--bench"}, options).empty());
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.bench);
    EXPECT_FALSE(options.randomInputs);
    // No call so far has given --videos, so this is the default.
    EXPECT_EQ(options.videos, channel::ChannelSdk::Videos::Watch);
    ASSERT_TRUE(CommandLine::Parse({"--videos", "close"}, options).empty());
    EXPECT_EQ(options.videos, channel::ChannelSdk::Videos::Close);
    ASSERT_TRUE(CommandLine::Parse({"--date", "2010-01-02T00:00:00Z", "--input", "a.jsonl"}, options).empty());
    // 1262304000 is 2010-01-01 00:00 UTC in Unix seconds; one day of 86400 seconds more gives
    // January 2.
    EXPECT_DOUBLE_EQ(*options.date, 1262304000.0 + 86400.0);
    EXPECT_EQ(options.inputFile, "a.jsonl");
}

TEST(CommandLineTest, ReadsQualityFrameRateAndTheLanguageTable) {
    const std::string table = ::testing::TempDir() + "cmdline-lang-" + std::to_string(getpid());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Parse reads the file.
    std::ofstream(table) << "k=中=en\n";
    CommandLine options;
    ASSERT_TRUE(CommandLine::Parse(
                    {"--quality", "low", "--frame-rate", "20", "--lang-table", table}, options)
                    .empty());
    EXPECT_EQ(options.quality, -1);
    EXPECT_EQ(options.frameRate, 20);
    // The option holds the file's contents, final newline included, and not its path.
    EXPECT_EQ(options.langTable, "k=中=en\n");
    std::remove(table.c_str());
}

TEST(CommandLineTest, ScreenshotRunsTwoSecondsUnlessToldOtherwise) {
    CommandLine options;
    ASSERT_TRUE(CommandLine::Parse({"--screenshot", "shot.png"}, options).empty());
    EXPECT_DOUBLE_EQ(*options.seconds, 2.0);
}

TEST(CommandLineTest, DataDirFollowsXdgThenHome) {
    // The last argument lets setenv replace a value the environment already has.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(CommandLine::DefaultDataDir(), "/xdg/citypatrol");
    // XDG_DATA_HOME wins when set, so it has to go before HOME can be tested.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(CommandLine::DefaultDataDir(), "/home/p/.local/share/citypatrol");
}

}  // namespace
