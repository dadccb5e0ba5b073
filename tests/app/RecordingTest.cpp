/*
 * Feeds recording text to the reader through a string stream and checks three outcomes: a whole
 * recording, one cut at a damaged line, and a refused header. A bad header yields no recording and
 * fills the error, while a bad body line still yields a recording, holding the frames read so far
 * and the reason in cut().
 */
#include "app/Recording.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameVersion.h"

namespace {

// `changed` goes in just before the closing brace, so it has to start with a comma. Where it
// repeats a key such as "screen", the refusals below rely on the later value counting over the
// valid one.
std::string Header(const std::string& changed = {}) {
    return std::string(R"({"recording":"citypatrol","version":")") + kGameVersion +
           R"(","args":[],"date":"2026-12-25T18:00:00Z","screen":[1280,720],"prefs":{},"files":{})" +
           changed + "}\n";
}

std::optional<Recording> Read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return Recording::Read(in, error);
}

// A damaged line keeps the frames before it, and the replay says which line stopped it.
TEST(RecordingTest, ADamagedBodyLineStopsTheRecordingThere) {
    const char* damaged[] = {
        R"({"t":0.04,"dt":5})",                       // longer than any frame the game plays
        R"({"t":0.04,"dt":-0.01})",
        R"({"t":0.04,"dt":"0.02"})",
        R"({"t":0.04,"window":[0,720]})",
        R"({"t":0.04,"window":[1280.5,720]})",
        R"({"t":0.04,"down":[1,2],"button":1e30})",   // not a button, and no int can hold it
        R"({"t":0.04,"key":[[[["W"]]]],"down":true})",
        R"({"t":0.04,"end":"yes"})",
        R"({"t":0.04,"down":)",
        R"([1,2,3])",
    };
    for (const char* line : damaged) {
        std::string error;
        const auto recording = Read(Header() + R"({"t":0.02,"dt":0.02})" "\n" + line + "\n" +
                                        R"({"t":0.04,"dt":0.02})" "\n",
                                    error);
        ASSERT_TRUE(recording) << line << ": " << error;
        // One frame, not two: the valid frame after the damaged line must not be picked up again.
        EXPECT_EQ(recording->frames().size(), 1u) << line;
        EXPECT_EQ(recording->cut().rfind("the recording stops at line 3", 0), 0u)
            << line << ": " << recording->cut();
    }
}

TEST(RecordingTest, AWholeRecordingKeepsEveryFrameWithItsInput) {
    std::string error;
    const auto recording =
        Read(Header() + R"({"t":0.02,"dt":0.02})" "\n" R"({"t":0.02,"key":"W","down":true})" "\n" +
                 R"({"t":0.05,"dt":0.03})" "\n" R"({"t":0.05,"window":[1024,600]})" "\n" +
                 R"({"t":0.05,"end":true})" "\n",
             error);
    ASSERT_TRUE(recording) << error;
    EXPECT_TRUE(recording->cut().empty()) << recording->cut();
    ASSERT_EQ(recording->frames().size(), 2u);
    // Input belongs to the frame line before it: the key follows the first dt, the window size the
    // second.
    EXPECT_EQ(recording->frames()[0].events.size(), 1u);
    EXPECT_EQ(recording->frames()[1].window, (std::pair{1024, 600}));
}

// Headers that are not a recording of this game: refused in one line, whatever their shape.
TEST(RecordingTest, AHeaderThatIsNotThisGamesIsRefusedInOneLine) {
    const std::string cases[] = {
        R"({"recording":5})" "\n",
        Header(R"(,"version":["0.16.0"])"),
        Header(R"(,"version":"0.1\n\nrun me")"),
        Header(R"(,"screen":[0,720])"),
        Header(R"(,"files":{"..":"AAAA"})"),
        Header(R"(,"files":{"../car1.jpg":"AAAA"})"),
        Header(R"(,"files":{"car1.jpg":"not base64"})"),
        Header(R"(,"prefs":{"coins":["int","800"]})"),
        Header(R"(,"args":["--seed",3])"),
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(Read(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // One version case holds JSON \n escapes, which parse to real line breaks, so a message
        // quoting it unchanged would span several lines.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
