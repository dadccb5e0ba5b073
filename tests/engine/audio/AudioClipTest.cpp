/*
 * Checks how AudioClip takes samples in and gives them out. Create refuses impossible shapes and
 * repairs bad samples, CreateLater puts off making the samples until they are read, and FromInt16
 * and ToInt16 convert to and from 16-bit integers. LogCapture gathers the log, and the line counts
 * show that refusals and repairs are reported.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(AudioClipTest, RefusesShapesItCannotPlay) {
    LogCapture log;
    struct Case {
        int channels;
        int frequency;
    };
    // One value is wrong in each case and the other is good, so neither check can hide behind the
    // other.
    for (const Case c : {Case{0, 22050}, Case{3, 22050}, Case{1, 0}, Case{2, -44100}}) {
        EXPECT_EQ(AudioClip::Create("bad", c.channels, c.frequency, {0.0f, 0.0f}), nullptr)
            << c.channels << " channels at " << c.frequency;
    }
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST(AudioClipTest, RepairsDamagedSamplesAndSaysSo) {
    LogCapture log;
    // Five samples in two channels make two whole frames, and 2 / 10 Hz is 0.2 s. Values beyond 1
    // are held at the limit and NaN becomes 0. Two log lines cover three repaired samples and one
    // dropped, so lines are not counted per sample.
    auto clip = AudioClip::Create("damaged", 2, 10, {0.5f, 2.0f, -3.0f, std::nanf(""), 0.25f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);  // the odd last sample is half a frame
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(AudioClipTest, ALaterClipKnowsItsLengthAtOnceAndMakesItsSamplesOnceWhenRead) {
    int made = 0;
    // Three frames of two channels mean the maker owes six values, and 3 / 10 Hz gives 0.3 s
    // before it has run. The maker counts its runs through a reference to made.
    auto clip = AudioClip::CreateLater("later", 2, 10, 3, [&made] {
        ++made;
        return std::vector<float>{0.5f, -0.5f, 2.0f, 0.0f, 0.25f, 0.25f};
    });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 0.3f);
    EXPECT_EQ(made, 0);
    LogCapture log;
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, -0.5f, 1.0f, 0.0f, 0.25f, 0.25f}));
    EXPECT_EQ(clip->ToInt16().size(), 6u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log.lines.size(), 1u);  // the clipped sample

    // A maker that gives the wrong count still leaves the clip as long as it said.
    for (const std::size_t given : {std::size_t{1}, std::size_t{9}}) {
        // A fresh capture per round starts the count at zero. One value is too few and nine too
        // many for the four promised.
        LogCapture wrong;
        auto odd = AudioClip::CreateLater("odd", 1, 10, 4,
                                          [given] { return std::vector<float>(given, 0.5f); });
        EXPECT_EQ(odd->data().size(), 4u) << given;
        EXPECT_EQ(wrong.lines.size(), 1u) << given;
    }
    LogCapture refused;
    // Three channels are refused on creation, so the maker is not run and made stays at 1.
    EXPECT_EQ(AudioClip::CreateLater("bad", 3, 10, 4,
                                     [&made] {
                                         ++made;
                                         return std::vector<float>{};
                                     }),
              nullptr);
    EXPECT_EQ(refused.lines.size(), 1u);
    EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, Int16RoundTripKeepsTheExtremes) {
    const std::int16_t pcm[] = {-32768, -1, 0, 1, 16384, 32767};
    auto clip = AudioClip::FromInt16("pcm", 1, 8000, pcm);
    ASSERT_NE(clip, nullptr);
    // The scale is 1 / 32768: -32768 maps to exactly -1 and 16384 to 0.5, while 32767 lands just
    // under 1 and must still come back unchanged.
    EXPECT_FLOAT_EQ(clip->data()[0], -1.0f);
    EXPECT_FLOAT_EQ(clip->data()[4], 0.5f);
    EXPECT_EQ(clip->ToInt16(), std::vector<std::int16_t>(std::begin(pcm), std::end(pcm)));
    EXPECT_NE(clip->id(), AudioClip::FromInt16("pcm", 1, 8000, pcm)->id());
}

}  // namespace
}  // namespace engine
