/*
 * Feeds frames of a fixed length to Fps and checks when a second counts as low, when the counting
 * stops and what is stored. The eleventh low second clears Config::checkLowFps and writes the
 * checklowfps preference. At a scene start StartUp goes by that preference and may clear the flag,
 * but it does not raise it again, so a test that needs the flag up sets it by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/StartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "quality/Fps.h"
#include "tests/core/CoreFixture.h"

namespace {

class FpsTest : public CoreTest {
protected:
    FpsTest() {
        Config::Step = Config::stepInGame;
        Config::Quality = 0;
        guard = engine::GameObject::Create("Fps")->AddComponent<Fps>();
    }
    // Seconds of frames at a steady rate.
    void Play(int framesPerSecond, double seconds) {
        const float frame = 1.0f / static_cast<float>(framesPerSecond);
        // Adding 0.5 rounds to the nearest whole frame: 3.5 s at 25 fps is 87.5 and gives 88
        // frames.
        const int frames = static_cast<int>(seconds * framesPerSecond + 0.5);
        for (int i = 0; i < frames; ++i) runtime.Frame(frame);
    }
    // A scene start, as every scene's start-up does it.
    void SceneStart() {
        engine::SceneManager::RegisterScene("fps-test", [](engine::Scene&) {
            engine::GameObject::Create("StartUp")->AddComponent<StartUp>()->FromInGame = false;
        });
        runtime.LoadSceneNow("fps-test");
    }

    TraceCapture trace{"fps-trace"};
    Fps* guard;
};

TEST_F(FpsTest, CountsLowSecondsOnlyInAMissionAboveLowQuality) {
    const struct {
        int fps, step, quality;
        bool low;
    } cases[] = {{24, Config::stepInGame, 0, true},
                 {25, Config::stepInGame, 0, false},
                 {24, Config::stepInGameButNotReady, 0, false},
                 {24, Config::stepInGame, -1, false},
                 {24, Config::stepInGame, 1, true}};
    for (const auto& c : cases) {
        engine::GameObject::Destroy(guard->gameObject());
        // A new guard starts counting from 0, so the cases don't add up. Of the 3.5 s, only the
        // three full seconds can count.
        guard = engine::GameObject::Create("Fps")->AddComponent<Fps>();
        Config::Step = c.step;
        Config::Quality = c.quality;
        Play(c.fps, 3.5);
        EXPECT_EQ(guard->countLowFps, c.low ? 3 : 0) << c.fps << " fps, step " << c.step;
    }
}

TEST_F(FpsTest, TheEleventhLowSecondSwitchesItOffAndSavesTheEpisode) {
    // This makes 201 frames of 0.05 s; the one frame beyond ten seconds makes sure that the tenth
    // second is closed.
    Play(20, 10.05);
    EXPECT_EQ(guard->countLowFps, 10);
    EXPECT_TRUE(Config::checkLowFps);
    Play(20, 1.0);
    EXPECT_FALSE(Config::checkLowFps);
    EXPECT_EQ(PrefKeys::checklowfps.Get(), 1);
    EXPECT_EQ(trace.Events("lowfps").size(), 11u);
    ASSERT_EQ(trace.Events("lowfpsOff").size(), 1u);
    EXPECT_NE(trace.Events("lowfpsOff")[0].find("\"stored\":1"), std::string::npos);
    Play(20, 5.0);
    EXPECT_EQ(guard->countLowFps, 11);
    // A scene start does not switch it back on for the rest of the run.
    SceneStart();
    EXPECT_FALSE(Config::checkLowFps);
}

TEST_F(FpsTest, StartUpKeepsItOffFromTheSecondEpisodeOn) {
    for (int stored : {0, 1, 2, 3}) {
        Config::checkLowFps = true;
        PrefKeys::checklowfps.Set(stored);
        SceneStart();
        EXPECT_EQ(Config::checkLowFps, stored < 2) << stored;
    }
}

}  // namespace
