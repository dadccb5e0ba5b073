/*
 * Checks Constant, the game's front to the channel SDK, in test mode and on a channel. Services()
 * loads a small scene holding Constant and RewardNode, and the tests then call Constant and watch
 * callback counters and the log. A video's callbacks are registered by openVideo; in test mode the
 * reward runs inside that call, while on a channel it comes through RewardNode after about two
 * seconds. The channel, the video mode and the time scale are static, so a test sets what it needs
 * itself.
 */
#include <gtest/gtest.h>

#include "channel/ChannelSdk.h"
#include "channel/VideoPlayback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "services/Constant.h"
#include "services/RewardNode.h"
#include "tests/services/ServicesFixture.h"

namespace {

class ConstantTest : public ServicesTest {
protected:
    // The scene's channel services and the SDK's receiver, as every scene brings them.
    Constant* Services() {
        engine::SceneManager::RegisterScene("services-test", [](engine::Scene&) {
            engine::Resources::Instantiate("Constant");
            engine::Resources::Instantiate("RewardNode");
        });
        runtime.LoadSceneNow("services-test");
        // The pointer belongs to the scene just loaded. After another load it has to be fetched
        // again, as the loops below do by calling this once per round.
        return Constant::instance.get();
    }
};

TEST_F(ConstantTest, TestModeKeepsEverythingAwayFromTheSdk) {
    Constant* constant = Services();
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(constant->isTest);
    int granted = 0;
    constant->openVideo([&granted] { ++granted; });
    EXPECT_EQ(granted, 1);  // no SDK to wait for: the reward comes at once
    EXPECT_EQ(constant->getChannel(), "none");
    // The field has a value of its own in test mode, yet getChannel() answers "none": the two must
    // not be taken for the same thing.
    EXPECT_EQ(constant->sChannel, "xiaomi");
    EXPECT_FALSE(constant->getReward());
    EXPECT_EQ(constant->getRuanZhu(), "");
    constant->changeState(3);
    constant->showTip("成功增加时间");
    EXPECT_EQ(log.Count("channel"), 0);
    EXPECT_EQ(log.Count("showTip"), 0);
    EXPECT_EQ(log.Count("changeState 3"), 1);
    // Longer than a video lasts, to catch a second reward arriving late.
    runtime.RunFor(5.0);
    EXPECT_EQ(granted, 1);
}

TEST_F(ConstantTest, OnAChannelEveryOperationReachesTheSdk) {
    channel::ChannelSdk::Configure("xiaomi");
    Constant* constant = Services();
    EXPECT_FALSE(constant->isTest);
    // The field may already hold "xiaomi", as it does in test mode. Emptying it first proves that
    // getChannel() asks the SDK and stores the answer.
    constant->sChannel.clear();
    EXPECT_EQ(constant->getChannel(), "xiaomi");
    EXPECT_EQ(constant->sChannel, "xiaomi");
    EXPECT_TRUE(constant->getReward());
    EXPECT_FALSE(constant->getRuanZhu().empty());
    constant->changeState(4);
    constant->showTip("You have not enough Coins !");
    EXPECT_EQ(log.Count("channel: state 4"), 1);
    EXPECT_EQ(log.Count("showTip You have not enough Coins !"), 1);
    EXPECT_EQ(log.Count("channel toast: You have not enough Coins !"), 1);
}

TEST_F(ConstantTest, AVideoRewardsOnlyOnceWatchedEvenWhileTheGameIsPaused) {
    for (const float timeScale : {1.0f, 0.0f}) {
        channel::ChannelSdk::Configure("xiaomi");
        Constant* constant = Services();
        engine::Time::SetTimeScale(timeScale);
        int granted = 0;
        constant->openVideo([&granted] { ++granted; });
        // The two waits bracket the end of the video: nothing after 1.9 seconds, one reward by
        // 2.1. The same numbers hold at time scale 0, so the video must not run on scaled time.
        runtime.RunFor(1.9);
        EXPECT_EQ(granted, 0) << timeScale;
        runtime.RunFor(0.2);
        EXPECT_EQ(granted, 1) << timeScale;
        runtime.RunFor(5.0);
        EXPECT_EQ(granted, 1) << timeScale;
        // The scale is global and would carry over into whatever runs next.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(ConstantTest, AVideoClosedEarlyGrantsNothing) {
    channel::ChannelSdk::Configure("xiaomi");
    channel::ChannelSdk::SetVideos(channel::ChannelSdk::Videos::Close);
    Constant* constant = Services();
    int granted = 0;
    constant->openVideo([&granted] { ++granted; });
    // Far beyond the two seconds or so after which a watched video would have paid.
    runtime.RunFor(10.0);
    EXPECT_EQ(granted, 0);
}

TEST_F(ConstantTest, TheCallbackAnswersEverySuccessUntilTheNextVideo) {
    channel::ChannelSdk::Configure("xiaomi");
    Constant* constant = Services();
    int first = 0;
    int second = 0;
    constant->openVideo([&first] { ++first; });
    // Reports success by hand, twice, before the video can end. A success does not use the
    // callback up, so the counter reaches 2; only the next openVideo replaces it.
    RewardNode::instance->RewardSuccess();
    RewardNode::instance->RewardSuccess();
    EXPECT_EQ(first, 2);
    constant->openVideo([&second] { ++second; });
    // Time enough for the second video to end. The first counter stays at 2 and the second gets
    // exactly one, so the video opened first adds no payment of its own.
    runtime.RunFor(2.1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(ConstantTest, ACallbackMayOpenTheNextVideo) {
    Constant* constant = Services();
    int chained = 0;
    // In test mode the callback runs inside openVideo, so the inner call registers a new callback
    // while the outer one is still running. The outer adds 1 and the inner 10, giving 11, and one
    // registration is left rather than two.
    constant->openVideo([constant, &chained] {
        ++chained;
        constant->openVideo([&chained] { chained += 10; });
    });
    EXPECT_EQ(chained, 11);
    ASSERT_EQ(constant->rewardEvent.size(), 1u);
}

TEST_F(ConstantTest, ASecondConstantRemovesItself) {
    engine::SceneManager::RegisterScene("two-constants", [](engine::Scene&) {
        engine::Resources::Instantiate("Constant");
        // Created after the "Constant" object, so this is the one that has to give way. Only the
        // component goes: the "Shop" object is still found below.
        engine::GameObject::Create("Shop")->AddComponent<Constant>();
    });
    runtime.LoadSceneNow("two-constants");
    runtime.Frame();
    ASSERT_TRUE(Constant::instance);
    EXPECT_EQ(Constant::instance->gameObject()->name(), "Constant");
    EXPECT_EQ(engine::GameObject::Find("Shop")->GetComponent<Constant>(), nullptr);
    EXPECT_EQ(log.Count("a second Constant on \"Shop\""), 1);
}

// The video outlives the scene that asked for it: the next scene's services take its callbacks
// over, so it pays once when watched, through any number of scene changes, and never when closed.
TEST_F(ConstantTest, AVideoEndingAfterSceneChangesPaysOnceWhenWatched) {
    const struct {
        const char* what;
        int sceneChanges;
        bool closed;
        int granted;
    } cases[] = {
        {"same scene", 0, false, 1},
        {"one change", 1, false, 1},
        {"two changes", 2, false, 1},
        {"closed after a change", 1, true, 0},
    };
    for (const auto& c : cases) {
        channel::ChannelSdk::Configure("xiaomi");
        Services();
        int granted = 0;
        int closed = 0;
        Constant::instance->openVideo([&granted] { ++granted; }, [&closed] { ++closed; });
        for (int i = 0; i < c.sceneChanges; ++i) {
            // Each change is followed by half a second, so even two changes take only 1.0 of the
            // video's two seconds or so. That is why nothing may have been granted yet after the
            // loop.
            engine::SceneManager::LoadScene("Menu");
            runtime.RunFor(0.5);
        }
        EXPECT_EQ(granted, 0) << c.what;
        // Closes the video after the scene change, so the close callback too has to reach the new
        // scene's services.
        if (c.closed) channel::VideoPlayback::Close();
        runtime.RunFor(3.0);
        EXPECT_EQ(granted, c.granted) << c.what;
        EXPECT_EQ(closed, c.closed ? 1 : 0) << c.what;
        ASSERT_TRUE(Constant::instance) << c.what;
        EXPECT_EQ(Constant::instance->rewardEvent.size(), 1u) << c.what << ": kept until the next video";
        EXPECT_EQ(log.Count("a watched video arrived with no channel services"), 0) << c.what;
    }
}

}  // namespace
