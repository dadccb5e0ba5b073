#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameVersion.h"
#include "tests/autoplay/GameProcess.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    GameProcess::Result process;
    std::string trace;
};

// Mesa's driver leaks a little at exit, which is not ours to report.
std::vector<std::string> NoScreen() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
            std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"};
}
const std::vector<std::string> kNoScreen = NoScreen();

Played Play(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    const std::string trace = GameProcess::TempFile("trace.jsonl");
    args.insert(args.end(), {"--headless", "--trace", trace});
    Played played{GameProcess::Run(args, env), ""};
    played.trace = GameProcess::Read(trace);
    return played;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A recorded autoplay game with random taps, keys and pauses: its replay, from a fresh data
// folder, writes the very same trace.
TEST(ReplayTest, ARecordedRandomInputsGameReplaysToTheSameTrace) {
    const std::string recording = GameProcess::TempFile("autoplay.jsonl");
    const Played original = Play({"--autoplay", "--random-inputs", "--seed", "7", "--scene",
                                  "FreeFlight", "--seconds", "45", "--data-dir",
                                  GameProcess::TempFile("data"), "--record", recording});
    ASSERT_EQ(original.process.exitCode, 0) << original.process.errors;
    ASSERT_NE(original.trace.find("\"event\":\"call\""), std::string::npos) << "calls came";
    const Played replayed = Play({"--replay", recording});
    EXPECT_EQ(replayed.process.exitCode, 0) << replayed.process.errors;
    EXPECT_EQ(replayed.trace, original.trace);
    EXPECT_EQ(replayed.process.errors.find("replay:"), std::string::npos) << "it was not cut";
}

// A recording's starting data and inputs of every kind, with uneven frame times as a window
// gives them: the header of a real recording, then frames written here. Two replays agree,
// the keys drive the car and the saved coins came from the recording.
class HandMadeRecording : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = GameProcess::TempFile("data");
        fs::create_directories(data);
        const std::string recording = GameProcess::TempFile("header.jsonl");
        ASSERT_EQ(Play({"--scene", "FreeFlight", "--seconds", "0.1", "--data-dir", data,
                        "--record", recording})
                      .process.exitCode,
                  0);
        header_ = Lines(GameProcess::Read(recording)).front();
    }

    std::string Body(double seconds) const {
        std::string body;
        double t = 0.0;
        const float steps[] = {0.016f, 0.021f, 0.0334f, 0.012f, 0.3333f, 0.005f};
        for (int frame = 0; t < seconds; ++frame) {
            const float dt = steps[frame % 6];
            t += dt;
            const std::string at = "{\"t\":" + std::to_string(t) + ",";
            body += at + "\"dt\":" + std::to_string(dt) + "}\n";
            if (frame == 30) body += at + "\"key\":\"UpArrow\",\"down\":true}\n";
            if (frame == 40) body += at + "\"finger\":1,\"down\":[1100,100]}\n";
            if (frame == 41) body += at + "\"finger\":1,\"up\":[1100,100]}\n";
            if (frame == 45) body += at + "\"axis\":\"LeftX\",\"value\":0.8}\n";
            if (frame == 60) body += at + "\"focus\":false}\n";
            if (frame == 90) body += at + "\"window\":[1024,600]}\n";
            if (frame == 80) body += at + "\"down\":[60,654]}\n" + at + "\"up\":[60,654]}\n";
        }
        return body;
    }

    std::string header_;
};

// The second replay draws its last frame for a screenshot: drawing changes nothing in the game,
// and the picture is of the recording's end, whatever --seconds a screenshot run would default to.
TEST_F(HandMadeRecording, ReplaysTheSameTwiceThroughTheInputQueue) {
    const std::string file = GameProcess::TempFile("hand.jsonl");
    Write(file, header_ + "\n" + Body(12.0) + "{\"t\":12,\"end\":true}\n");
    const Played first = Play({"--replay", file});
    const std::string png = GameProcess::TempFile("replay.png");
    const Played second = Play({"--replay", file, "--screenshot", png}, kNoScreen);
    ASSERT_EQ(first.process.exitCode, 0) << first.process.errors;
    EXPECT_EQ(first.trace, second.trace);
    if (second.process.errors.find("no GL context") == std::string::npos) {
        EXPECT_EQ(second.process.exitCode, 0) << second.process.errors;
        EXPECT_GT(fs::file_size(png), 10000u);
    }
    EXPECT_NE(first.trace.find("\"event\":\"pause\""), std::string::npos)
        << "the tap on the pause button reached the game\n" << first.trace;
}

TEST_F(HandMadeRecording, ACutRecordingReplaysWhatItHoldsAndSaysWhereItEnded) {
    const std::string whole = header_ + "\n" + Body(8.0);
    const std::string file = GameProcess::TempFile("cut.jsonl");
    Write(file, whole.substr(0, whole.size() - 17));  // in the middle of a line, no end line
    const Played cut = Play({"--replay", file});
    EXPECT_EQ(cut.process.exitCode, 0) << cut.process.errors;
    EXPECT_NE(cut.process.errors.find("replay: the recording stops at line"), std::string::npos)
        << cut.process.errors;
    EXPECT_NE(cut.trace.find("\"event\":\"scene\",\"name\":\"FreeFlight\""), std::string::npos);
}

TEST_F(HandMadeRecording, WhatCannotBeReplayedSaysSoInOneLineAndExits2) {
    std::string other = header_;
    other.replace(other.find(kGameVersion), std::string(kGameVersion).size(), "0.0.1");
    std::string unknown = header_;
    unknown.replace(unknown.find("\"args\":["), 8, "\"args\":[\"--hover-mode\",");
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
        const char* says;
    };
    const Case cases[] = {
        {"missing file", "", "cannot read"},
        {"garbage", "PK\x03\x04 not a recording\n", "is not a recorded game"},
        {"a JSON line that is no header", "{\"t\":1,\"dt\":0.02}\n", "is not a recorded game"},
        {"another version", other + "\n", "was recorded by version \"0.0.1\""},
        {"an option this game lacks", unknown + "\n", "--hover-mode"},
    };
    for (const Case& c : cases) {
        const std::string file = GameProcess::TempFile("bad.jsonl");
        if (!c.content.empty()) Write(file, c.content);
        const Played played = Play({"--replay", file});
        EXPECT_EQ(played.process.exitCode, 2) << c.name << "\n" << played.process.errors;
        EXPECT_EQ(Lines(played.process.errors).size(), 1u) << c.name << "\n" << played.process.errors;
        EXPECT_NE(played.process.errors.find(c.says), std::string::npos)
            << c.name << "\n" << played.process.errors;
    }
}

// The starting data travels with the recording: a second folder's saved coins and painted
// body show in the replay exactly as in the recorded game.
TEST(ReplayTest, TheStartingDataComesFromTheRecordingNotTheDisk) {
    const std::string data = GameProcess::TempFile("data");
    ASSERT_EQ(Play({"--scene", "FreeFlight", "--seconds", "1", "--data-dir", data}).process.exitCode,
              0);
    std::ofstream(data + "/car1.jpg", std::ios::binary) << "not a JPEG";
    const std::string recording = GameProcess::TempFile("data.jsonl");
    const Played original = Play({"--scene", "FreeFlight", "--seconds", "3", "--data-dir", data,
                                  "--record", recording});
    ASSERT_EQ(original.process.exitCode, 0) << original.process.errors;
    fs::remove_all(data);
    const Played replayed = Play({"--replay", recording});
    EXPECT_EQ(replayed.trace, original.trace);
    EXPECT_NE(original.trace.find("\"source\":\"default\""), std::string::npos) << original.trace;
    EXPECT_NE(GameProcess::Read(recording).find("\"car1.jpg\":\""), std::string::npos);
}

}  // namespace
