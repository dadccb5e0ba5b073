#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/autoplay/GameProcess.h"

namespace {

// Without a screen a screenshot run draws only the frame it keeps; the game under it runs
// exactly as a headless one does, so both traces are the same.
TEST(ScreenshotRunTest, PlaysAsHeadlessAndKeepsTheLastFrame) {
    const auto run = [](const std::string& trace, std::vector<std::string> extra) {
        std::vector<std::string> args{"--scene", "FreeFlight", "--seconds", "4", "--data-dir",
                                      GameProcess::TempFile("data"), "--trace", trace};
        args.insert(args.end(), extra.begin(), extra.end());
        // Mesa's driver leaks a little at exit, which is not ours to report.
        const char* asan = std::getenv("ASAN_OPTIONS");
        return GameProcess::Run(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                       std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                           ":detect_leaks=0"});
    };
    const std::string headless = GameProcess::TempFile("headless.jsonl");
    const std::string shot = GameProcess::TempFile("shot.jsonl");
    const std::string png = GameProcess::TempFile("shot.png");
    ASSERT_EQ(run(headless, {"--headless"}).exitCode, 0);
    const GameProcess::Result pictured = run(shot, {"--screenshot", png});
    if (pictured.errors.find("no GL context") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here";
    ASSERT_EQ(pictured.exitCode, 0) << pictured.errors;
    EXPECT_EQ(GameProcess::Read(shot), GameProcess::Read(headless));
    EXPECT_GT(std::filesystem::file_size(png), 10000u);
}

}  // namespace
