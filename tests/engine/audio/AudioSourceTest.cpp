/*
 * Checks what game code sees of an AudioSource: whether it plays, where it is in its clip, its
 * one-shots and the lines it logs. The fixture opens no device, so sound advances with the frames
 * alone and positions can be worked out by hand: n frames add n / 60 s times the pitch. Tests make
 * a source, give it orders, step runtime_ and look again.
 */
#include "engine/core/ConstructionScope.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverPitchOnTheSimulatedClock) {
    struct Case {
        float pitch;
        int framesToEnd;  // at 60 frames a second, for a 1 s clip
    };
    for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioSource* source = MakeSource(SineClip(1.0));
        source->SetPitch(c.pitch);
        source->Play();
        // Stops one frame short of the end, then goes one past it, so rounding in the summed frame
        // times cannot decide the result. At pitch 2 the first stop is 29 / 60 * 2, about 0.967 s.
        runtime_.RunFrames(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), (c.framesToEnd - 1) / 60.0f * c.pitch, 1e-4f);
        runtime_.RunFrames(2);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);  // finished and rewound
    }
}

TEST_F(AudioSourceTest, ALoopWrapsAroundAndAHeldPitchHoldsTheSound) {
    AudioSource* source = MakeSource(SineClip(0.5));
    source->SetLoop(true);
    source->Play();
    runtime_.RunFrames(45);  // 0.75 s
    EXPECT_TRUE(source->isPlaying());
    // 0.75 s into a 0.5 s loop is 0.25 s into the second round.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    // Pitch 0 freezes the position, yet the source still counts as playing.
    source->SetPitch(0.0f);
    runtime_.RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, GamePauseStopsScaledTimeButOnlyTheListenerHoldsSound) {
    AudioSource* source = MakeSource(SineClip(1.0));
    source->Play();
    // With the time scale at 0 the 30 frames still add 0.5 s, so sound runs on unscaled time.
    Time::SetTimeScale(0.0f);
    runtime_.RunFrames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    AudioListener::SetPause(true);
    runtime_.RunFrames(120);
    EXPECT_TRUE(source->isPlaying());  // held, not stopped
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    AudioListener::SetPause(false);
    Time::SetTimeScale(1.0f);
    // 30 frames played before the hold, so 29 more make 59 of the clip's 60 and two more pass its
    // end. The 120 held frames do not count.
    runtime_.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    runtime_.RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayPauseStopAndSeekFollowTheFamiliarRules) {
    AudioSource* source = MakeSource(SineClip(2.0));
    source->Play();
    runtime_.RunFrames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Without the pause these frames would carry the position to 1 s.
    runtime_.RunFrames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    source->Play();  // a paused source resumes
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());

    source->Play();  // a playing one restarts
    EXPECT_EQ(source->time(), 0.0f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    // The menu music carries its place between scenes this way.
    source->SetTime(1.25f);
    // Play starts from the place set while stopped: 1.25 s plus 6 / 60 s gives 1.35 s. The same
    // call resumes a paused source and restarts a playing one, so its effect depends on the state
    // before it.
    source->Play();
    runtime_.RunFrames(6);
    EXPECT_NEAR(source->time(), 1.35f, 1e-4f);

    // Changing the clip stops and rewinds the source, even for one of equal length.
    source->SetClip(SineClip(2.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(log().empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
    AudioSource* source = MakeSource(SineClip(1.0));
    auto coin = SineClip(0.25, 880.0);
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(coin);
    // The source's own clip was never started, so this answer comes from the one-shots alone.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShots().size(), 2u);
    EXPECT_NE(source->clip(), coin);
    // 0.25 s is 15 frames, and one more takes both one-shots past their end.
    runtime_.RunFrames(16);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());

    source->PlayOneShot(coin);
    source->Stop();
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndRefusesToPlay) {
    AudioSource* source = MakeSource(SineClip(1.0));
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(SineClip(0.1));
    EXPECT_FALSE(source->isPlaying());
    // One line for the refused Play and one for the refused PlayOneShot.
    EXPECT_EQ(log().size(), 2u);

    // Coming back, a source set to play on awake starts again from the beginning.
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsASourceBuiltWithItsClip) {
    AudioSource* source = nullptr;
    {
        ConstructionScope scope;
        source = GameObject::Create("siren")->AddComponent<AudioSource>();
        // Set before the scope closes, so the source comes to life with its clip in place. Play on
        // awake is left at its default, which is on.
        source->SetClip(SineClip(1.0));
    }
    EXPECT_TRUE(source->isPlaying());

    AudioSource* quiet = nullptr;
    {
        ConstructionScope scope;
        quiet = GameObject::Create("typing")->AddComponent<AudioSource>();
        quiet->SetClip(SineClip(1.0));
        // Turning the flag off inside the scope is early enough to keep the source still.
        quiet->SetPlayOnAwake(false);
    }
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, BadSettingsFallBackToSoundValuesWithALogLine) {
    AudioSource* source = MakeSource(SineClip(1.0));
    // Pairs a setter with its getter, so one loop can cover different settings.
    struct Case {
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float given;
        float used;
    };
    // Finite values out of range are held at the nearest limit; for time that is the clip's
    // length, 1 s. NaN and infinity give a fixed default instead: the infinite pitch follows a row
    // that left 3, yet yields 1.
    const Case cases[] = {
        {&AudioSource::SetVolume, &AudioSource::volume, std::nanf(""), 1.0f},
        {&AudioSource::SetVolume, &AudioSource::volume, 1.5f, 1.0f},
        {&AudioSource::SetVolume, &AudioSource::volume, -0.5f, 0.0f},
        {&AudioSource::SetPitch, &AudioSource::pitch, -1.0f, 0.0f},
        {&AudioSource::SetPitch, &AudioSource::pitch, 10.0f, 3.0f},
        {&AudioSource::SetPitch, &AudioSource::pitch, INFINITY, 1.0f},
        {&AudioSource::SetSpatialBlend, &AudioSource::spatialBlend, 2.0f, 1.0f},
        {&AudioSource::SetTime, &AudioSource::time, 7.0f, 1.0f},
        {&AudioSource::SetTime, &AudioSource::time, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        (source->*c.set)(c.given);
        EXPECT_EQ((source->*c.get)(), c.used) << c.given;
    }
    // One line per row, so a row added here must hold a value that gets corrected.
    EXPECT_EQ(log().size(), std::size(cases));

    MakeSource(nullptr, "empty")->Play();
    EXPECT_EQ(log().size(), std::size(cases) + 1);
}

}  // namespace
}  // namespace engine
