#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/StderrCapture.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Both ways a C library writes errors: through the stdio stream and straight to the descriptor.
TEST(StderrCaptureTest, TakesStreamAndDescriptorWritesAndPutsTheStreamBack) {
    testing::internal::CaptureStderr();
    std::vector<std::string> lines;
    {
        StderrCapture capture;
        std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n\n");
        constexpr std::string_view raw = "AL lib: (EE) no device\nunfinished";
        ASSERT_EQ(write(STDERR_FILENO, raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
        lines = capture.Release();
        EXPECT_TRUE(capture.Release().empty());
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"ALSA lib pcm.c: Unknown PCM default",
                                               "AL lib: (EE) no device", "unfinished"}));
}

// With or without a sound card, opening the default device leaves the console alone: what the
// sound libraries say goes to the log.
TEST(StderrCaptureTest, OpeningTheSoundDeviceWritesNothingOnTheConsole) {
    std::vector<std::string> log;
    const Debug::Sink previous =
        Debug::SetSink([&log](LogLevel, std::string_view line) { log.emplace_back(line); });
    testing::internal::CaptureStderr();
    const bool opened = AudioDevice::Open() != nullptr;
    const std::string console = testing::internal::GetCapturedStderr();
    Debug::SetSink(previous);
    EXPECT_EQ(console, "");
    for (const std::string& line : log) EXPECT_EQ(line.rfind("Audio: ", 0), 0u) << line;
    if (!opened) {
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "Audio: no sound device, playing silently");
    }
}

}  // namespace
}  // namespace engine
