/*
 * Drives the channel SDK through its static interface and checks what comes back through
 * receivers, log lines and on-screen views. The fixture installs a log sink and two counting
 * receivers; a test then opens a video or shows a tip and moves the clock with runtime.RunFor. The
 * SDK's settings are process-wide, so they are set before a test and put back after it. Times sit
 * just short of and just past an expected end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/ChannelSdk.h"
#include "channel/ToastView.h"
#include "channel/VideoPlayback.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"

namespace {

using channel::ChannelSdk;

class ChannelSdkTest : public ::testing::Test {
protected:
    // The sink is installed before Configure so that its log lines are kept too. The length is set
    // afresh because a test may have changed it.
    ChannelSdkTest() {
        previousSink_ = engine::Debug::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        ChannelSdk::Configure("xiaomi");
        ChannelSdk::SetVideos(ChannelSdk::Videos::Watch);
        ChannelSdk::SetVideoSeconds(2.0f);
        ChannelSdk::SetRewardReceiver([this] { ++watched; });
        ChannelSdk::SetCloseReceiver([this] { ++closed; });
    }
    // The receivers and the sink capture this, so they are cleared here, while the counters and
    // lines still exist; a later call through them would reach a dead fixture.
    ~ChannelSdkTest() override {
        ChannelSdk::SetVideos(ChannelSdk::Videos::Watch);
        ChannelSdk::SetRewardReceiver(nullptr);
        ChannelSdk::SetCloseReceiver(nullptr);
        ChannelSdk::Configure(std::nullopt);
        engine::Debug::SetSink(previousSink_);
    }

    int watched = 0;
    int closed = 0;
    std::vector<std::string> lines;
    engine::Runtime runtime;

private:
    engine::Debug::Sink previousSink_;
};

TEST_F(ChannelSdkTest, NamingAChannelMakesTheSdkPresent) {
    EXPECT_TRUE(ChannelSdk::available());
    EXPECT_EQ(ChannelSdk::getChannel(), "xiaomi");
    ChannelSdk::Configure("overseas");
    EXPECT_EQ(ChannelSdk::getChannel(), "overseas");
    ChannelSdk::Configure(std::nullopt);
    EXPECT_FALSE(ChannelSdk::available());
    // An empty name counts as no channel, like nullopt, but is also reported in the log.
    ChannelSdk::Configure("");
    EXPECT_FALSE(ChannelSdk::available());
    EXPECT_EQ(lines.back(), "empty channel name; running in test mode");
}

TEST_F(ChannelSdkTest, AVideoEndsOnTheUnscaledClockWhateverTheTimeScale) {
    for (const float timeScale : {1.0f, 0.5f, 0.0f}) {
        watched = 0;
        engine::Time::SetTimeScale(timeScale);
        ChannelSdk::openVideo();
        // 1.95 s is short of the two-second video and the next 0.1 s takes it to 2.05 s. The
        // further 3 s show that the reward is not given twice.
        runtime.RunFor(1.95);
        EXPECT_EQ(watched, 0) << timeScale;
        runtime.RunFor(0.1);
        EXPECT_EQ(watched, 1) << timeScale;
        runtime.RunFor(3.0);
        EXPECT_EQ(watched, 1) << timeScale;
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ChannelSdkTest, ANewVideoReplacesThePlayingOne) {
    ChannelSdk::openVideo();
    runtime.RunFor(1.5);
    // The first video had 0.5 s to go. Had it lived on, watched would be 1 by the check at 2.9 s.
    ChannelSdk::SetVideoSeconds(3.0f);
    ChannelSdk::openVideo();
    runtime.RunFor(2.9);
    EXPECT_EQ(watched, 0);
    runtime.RunFor(0.2);
    EXPECT_EQ(watched, 1);
}

TEST_F(ChannelSdkTest, AVideoPlaysOnAcrossASceneLoad) {
    engine::SceneManager::RegisterScene("next", [](engine::Scene&) {});
    ChannelSdk::openVideo();
    runtime.RunFor(1.0);
    runtime.LoadSceneNow("next");
    // 1.0 + 1.1 s passes the two-second length, so the time played before the load counts.
    runtime.RunFor(1.1);
    EXPECT_EQ(watched, 1);
}

TEST_F(ChannelSdkTest, EachVideoModeEndsItsOwnWay) {
    using Videos = ChannelSdk::Videos;
    // With None no reward is offered, yet openVideo still answers through the close receiver, so a
    // caller waiting for an end gets one.
    const struct {
        Videos videos;
        bool offered;
        int watched;
        int closed;
    } cases[] = {{Videos::Watch, true, 1, 0}, {Videos::Close, true, 0, 1}, {Videos::None, false, 0, 1}};
    for (const auto& c : cases) {
        watched = closed = 0;
        ChannelSdk::SetVideos(c.videos);
        EXPECT_EQ(ChannelSdk::getReward(), c.offered);
        ChannelSdk::openVideo();
        runtime.RunFor(5.0);
        EXPECT_EQ(watched, c.watched) << static_cast<int>(c.videos);
        EXPECT_EQ(closed, c.closed) << static_cast<int>(c.videos);
    }
}

// The card covers the game as a video covers the phone: no key, button or finger reaches the
// game until it ends, and its close button ends it unwatched.
TEST_F(ChannelSdkTest, TheVideoCardHoldsTheInputAndItsCloseButtonEndsItUnwatched) {
    runtime.AddModule(std::make_unique<engine::InputModule>());
    // The key goes down before the video and is not released in the test, so the last check shows
    // the hold resuming without a new press or frame.
    engine::Input::InjectKeyDown(engine::KeyCode::UpArrow);
    runtime.Frame();
    ASSERT_TRUE(engine::Input::GetKey(engine::KeyCode::UpArrow));
    ChannelSdk::openVideo();
    runtime.Frame();
    EXPECT_TRUE(channel::VideoPlayback::playing());
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::UpArrow));
    engine::GameObject* close = engine::GameObject::Find("VideoClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(channel::VideoPlayback::playing());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::UpArrow)) << "the game has its input back";
}

TEST_F(ChannelSdkTest, AWatchedVideoWithNoReceiverIsLogged) {
    ChannelSdk::SetRewardReceiver(nullptr);
    ChannelSdk::openVideo();
    runtime.RunFor(2.1);
    EXPECT_EQ(lines.back(), "channel: a watched video has no receiver");
}

TEST_F(ChannelSdkTest, AVideoLengthMustBeANumberOfSeconds) {
    for (const float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A refused length leaves the previous one, the fixture's 2.0, in force.
        ChannelSdk::SetVideoSeconds(bad);
        EXPECT_EQ(ChannelSdk::videoSeconds(), 2.0f) << bad;
    }
}

TEST_F(ChannelSdkTest, AToastIsLoggedAndShownForTwoSecondsAcrossScenes) {
    engine::SceneManager::RegisterScene("next", [](engine::Scene&) {});
    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the device's toast
    ChannelSdk::showTip("成功增加时间");
    // The line is logged within the call, before a frame has run.
    EXPECT_EQ(lines.back(), "channel toast: 成功增加时间");
    runtime.RunFor(1.0);
    runtime.LoadSceneNow("next");
    EXPECT_EQ(channel::ToastView::shown(), "成功增加时间");
    runtime.RunFor(1.1);
    EXPECT_EQ(channel::ToastView::shown(), "");
    ChannelSdk::showTip("You have not enough Coins !");
    runtime.Frame();
    EXPECT_EQ(channel::ToastView::shown(), "You have not enough Coins !");
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
