/*
 * Checks the clips AudioClipSynth makes by name: their format, loudness and repeatability, the
 * seam of the looping ones, and that making them leaves the game's random numbers untouched. Two
 * tests walk AudioClipSynth::Names(), so a newly listed clip is covered at once, but a new looping
 * clip must be added by hand to the seam test. The last test covers unknown names and loading
 * through Resources.
 */
#include "engine/audio/AudioClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.data()) peak = std::max(peak, std::abs(s));
    return peak;
}

// The largest step between neighbouring samples inside the clip.
float LargestStep(const std::vector<float>& d) {
    // Stays zero for fewer than two samples, since there is no neighbour to compare.
    float step = 0.0f;
    for (std::size_t i = 1; i < d.size(); ++i) step = std::max(step, std::abs(d[i] - d[i - 1]));
    return step;
}

TEST(AudioClipSynthTest, EveryClipIsAudibleMonoAndTheSameOnEveryRun) {
    LogCapture log;  // a clip made longer or shorter than it said would say so
    for (std::string_view name : AudioClipSynth::Names()) {
        SCOPED_TRACE(std::string(name));
        auto clip = AudioClipSynth::Make(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), AudioClipSynth::kFrequency);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LE(clip->length(), 8.0f);
        EXPECT_GT(Peak(*clip), 0.3f);
        EXPECT_LE(Peak(*clip), 0.95f);
        // A second call has to match sample for sample, with no tolerance.
        EXPECT_EQ(clip->data(), AudioClipSynth::Make(name)->data());
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples()));
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(AudioClipSynthTest, LoopingClipsMeetThemselvesAtTheSeam) {
    for (std::string_view name : {"siren_wail", "siren_yelp", "engine_hum", "music"}) {
        SCOPED_TRACE(std::string(name));
        const auto clip = AudioClipSynth::Make(name);
        // The reference points into the clip, so the clip must be kept in a variable while it is
        // read.
        const std::vector<float>& d = clip->data();
        const float seam = std::abs(d.front() - d.back());
        // Looping jumps from the last sample to the first. That jump is measured against the
        // clip's own steps, because a loud or high sound has larger steps anyway; one well beyond
        // them would be heard as a click.
        EXPECT_LE(seam, 1.5f * LargestStep(d));
    }
}

TEST(AudioClipSynthTest, MakingSoundsLeavesTheGameRandomAlone) {
    Random::InitState(42);
    const std::uint32_t expected = Random::NextUInt();
    // Seeding again rewinds the generator, so the next draw equals the expected one if making the
    // clips took no number from it.
    Random::InitState(42);
    for (std::string_view name : AudioClipSynth::Names()) AudioClipSynth::Make(name);
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST(AudioClipSynthTest, UnknownNamesAndResources) {
    std::vector<std::string> lines;
    const Debug::Sink previous =
        Debug::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(AudioClipSynth::Make("kazoo"), nullptr);
    EXPECT_EQ(lines.size(), 1u);

    // The prefix is joined to the clip name to form the resource path, while the loaded clip keeps
    // the bare name "horn".
    AudioClipSynth::RegisterResources("test-audio/");
    auto horn = Resources::Load<AudioClip>("test-audio/horn");
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->name(), "horn");
    EXPECT_EQ(Resources::Load<AudioClip>("test-audio/horn"), horn);  // made once, then shared
    Debug::SetSink(previous);
}

}  // namespace
}  // namespace engine
