/*
 * Checks what leaves the audio module, from a missing sound card to the actual mix. The loopback
 * tests run a game frame so changes reach the device, render the mix into memory and compare the
 * loudness of the two channels with fixed thresholds. The last test turns this round: it compares
 * what the game sees under different outputs, which has to be identical.
 */
#include <cmath>
#include <functional>
#include <span>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine {
namespace {

// Root mean square level of each channel. both() takes the louder one, so being under a threshold
// means both channels are, while being over it needs just one.
struct Loudness {
    double left = 0.0;
    double right = 0.0;
    double both() const { return std::max(left, right); }
};

class SilentAudioTest : public AudioFixture {
protected:
    SilentAudioTest() : AudioFixture({AudioModule::Output::Device, "no such sound card", 44100}) {}
};

TEST_F(SilentAudioTest, WithoutADeviceTheGameRunsSilentlyAfterOneLogLine) {
    EXPECT_FALSE(audio_->audible());
    EXPECT_EQ(audio_->output(), nullptr);
    AudioSource* source = MakeSource(SineClip(0.5));
    // The 0.5 s clip lasts 30 frames at 60 a second, so it still plays after 20 and has ended
    // after 40, with no device to drive it.
    source->Play();
    runtime_.RunFrames(20);
    EXPECT_TRUE(source->isPlaying());
    runtime_.RunFrames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log().empty());  // the one line came when the module opened

    std::vector<std::string> lines;
    // The fixture cleared its log after opening its module, so a second module is opened under a
    // separate sink to see the line.
    const Debug::Sink previous =
        Debug::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    AudioModule again({AudioModule::Output::Device, "no such sound card", 44100});
    // Put back before the assertion, which may leave the test early while the sink still refers to
    // the local lines.
    Debug::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silently"), std::string::npos);
}

// A loopback device: the mix is rendered into memory on demand, so what is heard can be checked.
class LoopbackAudioTest : public AudioFixture {
protected:
    LoopbackAudioTest() : AudioFixture({AudioModule::Output::Loopback, "", 44100}) {}

    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can use the device and
        // output without checking for them.
        if (!audio_->audible()) GTEST_SKIP() << "this OpenAL cannot mix into memory";
    }

    // One frame of the game, then 0.05 s of what the speakers would play.
    Loudness FrameAndListen() {
        runtime_.Frame();
        // 2205 frames at 44100 Hz are 0.05 s, with left and right samples alternating: even places
        // are left, odd ones right.
        std::vector<float> mix(2 * 2205);
        EXPECT_TRUE(audio_->device()->Render(mix));
        Loudness rms;
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            // The fields hold sums of squares until they are divided by the frame count and rooted
            // below.
            rms.left += mix[i] * mix[i];
            rms.right += mix[i + 1] * mix[i + 1];
        }
        rms.left = std::sqrt(rms.left / 2205.0);
        rms.right = std::sqrt(rms.right / 2205.0);
        return rms;
    }
    // Renders twice so the device's own fades have settled.
    Loudness Settled() {
        // The first result is thrown away. The game moves on by two frames, which matters for
        // short clips.
        FrameAndListen();
        return FrameAndListen();
    }
};

// A sine of amplitude 0.5 has a level of about 0.35 before mixing, far above this. The wide gap to
// kSilent makes a faint leftover sound fail either check.
constexpr double kAudible = 0.05;
constexpr double kSilent = 1e-4;

TEST_F(LoopbackAudioTest, PlayingSourcesAreHeardAndEverythingElseIsNot) {
    AudioSource* source = MakeSource(SineClip(5.0));
    EXPECT_LT(Settled().both(), kSilent);

    source->Play();
    EXPECT_GT(Settled().both(), kAudible);

    struct Step {
        const char* what;
        std::function<void()> apply;
        bool heard;
    };
    // The steps build on one another: a silencing step is undone by the next, so the following one
    // starts from an audible source. Ten calls to Settled after Play render 1 s, well inside the 5
    // s clip.
    const Step steps[] = {
        {"listener paused", [] { AudioListener::SetPause(true); }, false},
        {"listener resumed", [] { AudioListener::SetPause(false); }, true},
        {"muted", [&] { source->SetMute(true); }, false},
        {"unmuted", [&] { source->SetMute(false); }, true},
        {"listener volume 0", [] { AudioListener::SetVolume(0.0f); }, false},
        {"listener volume 1", [] { AudioListener::SetVolume(1.0f); }, true},
        {"source paused", [&] { source->Pause(); }, false},
        {"source resumed", [&] { source->UnPause(); }, true},
        {"object deactivated", [&] { source->gameObject()->SetActive(false); }, false},
    };
    for (const Step& step : steps) {
        step.apply();
        const double heard = Settled().both();
        if (step.heard) {
            EXPECT_GT(heard, kAudible) << step.what;
        } else {
            EXPECT_LT(heard, kSilent) << step.what;
        }
    }
}

TEST_F(LoopbackAudioTest, AFinishedClipFallsSilentAndGivesBackItsVoiceAndBuffer) {
    AudioSource* source = MakeSource(SineClip(0.2));
    source->PlayOneShot(SineClip(0.1, 660.0));
    source->Play();
    // Listens once rather than through Settled, whose two renders would use up the whole 0.1 s of
    // the one-shot. The two voices are the clip and the one-shot.
    EXPECT_GT(FrameAndListen().both(), kAudible);
    EXPECT_EQ(audio_->output()->voiceCount(), 2u);
    // With the frame above this makes 16 frames, about 0.27 s, past the end of both sounds.
    runtime_.RunFrames(15);
    EXPECT_LT(Settled().both(), kSilent);
    EXPECT_EQ(audio_->output()->voiceCount(), 0u);
    // The source still holds the clip after it ends, so the clip is dropped and a frame run before
    // the buffers are counted.
    source->SetClip(nullptr);
    runtime_.Frame();
    EXPECT_EQ(audio_->output()->bufferCount(), 0u);
}

TEST_F(LoopbackAudioTest, ThreeDimensionalSourcesArePlacedAroundTheListener) {
    GameObject* ears = GameObject::Create("camera");
    ears->AddComponent<AudioListener>();
    // Turned a quarter to the right, the listener looks along +x and has -z on its right.
    ears->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    AudioSource* source = MakeSource(SineClip(5.0));
    source->SetSpatialBlend(1.0f);
    source->transform()->SetPosition({0.0f, 0.0f, -4.0f});
    source->Play();
    const Loudness near = Settled();
    EXPECT_GT(near.right, 2.0 * near.left);

    // Ten times farther along the same line, so the direction is unchanged and the drop in level
    // comes from distance.
    source->transform()->SetPosition({0.0f, 0.0f, -40.0f});
    EXPECT_LT(Settled().right, 0.5 * near.right);

    source->SetSpatialBlend(0.0f);  // flat: centred, full volume
    const Loudness flat = Settled();
    EXPECT_NEAR(flat.left, flat.right, 1e-3);
    EXPECT_GT(flat.left, kAudible);
}

// What the game sees of its sounds must not depend on whether anyone hears them.
TEST(AudioDeterminismTest, GameLogicIsTheSameWithAndWithoutADevice) {
    // Builds a fresh runtime for each output and plays the same script. It records the clip
    // position after each frame, or -1 when nothing plays, which no real position can equal.
    auto run = [](AudioModule::Output output) {
        Runtime runtime;
        runtime.AddModule(std::make_unique<AudioModule>(
            AudioModule::Settings{output, "no such sound card", 44100}));
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip(SineClip(0.4));
        std::vector<float> seen;
        for (int frame = 0; frame < 90; ++frame) {
            // The 0.4 s clip is 24 frames long: 10 pass at pitch 1 and the other 14 take about 10
            // at pitch 1.5. It has therefore ended well before the second Play at frame 50.
            if (frame == 0 || frame == 50) source->Play();
            if (frame == 10) source->SetPitch(1.5f);
            if (frame == 20) AudioListener::SetPause(true);
            if (frame == 30) AudioListener::SetPause(false);
            if (frame == 60) source->PlayOneShot(SineClip(0.1));
            runtime.Frame();
            seen.push_back(source->isPlaying() ? source->time() : -1.0f);
        }
        return seen;
    };
    const std::vector<float> silent = run(AudioModule::Output::None);
    // Compared exactly, without tolerance, so a position read back from a device clock would fail.
    EXPECT_EQ(run(AudioModule::Output::Device), silent);
    if (AudioDevice::LoopbackSupported()) {
        EXPECT_EQ(run(AudioModule::Output::Loopback), silent);
    }
}

}  // namespace
}  // namespace engine
