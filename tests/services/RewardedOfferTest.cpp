/*
 * Drives the rewarded-video offers from request to payout and checks the three things each leaves
 * behind: the callback's count, the coin balance and the trace. The fixture resets the channel SDK
 * to test mode with two-second videos, so a test picks a channel and an outcome first, loads the
 * scene holding the service objects, then requests an offer. Paying coins is tested directly,
 * without a video.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"
#include "tests/services/ServicesFixture.h"

namespace {

using channel::ChannelSdk;

class RewardedOfferTest : public ServicesTest {
protected:
    void LoadServices() {
        engine::SceneManager::RegisterScene("offers-test", [](engine::Scene&) {
            engine::Resources::Instantiate("Constant");
            engine::Resources::Instantiate("RewardNode");
        });
        runtime.LoadSceneNow("offers-test");
    }
};

TEST_F(RewardedOfferTest, GrantsOnlyInsideAWatchedVideoAndTracesHowEachEnded) {
    const struct {
        const char* what;
        std::optional<std::string> channel;
        // Test mode is paired with Close on purpose: the grant expected there shows that the
        // setting has no say without a channel.
        ChannelSdk::Videos videos;
        int granted;
        const char* end;
    } cases[] = {
        {"test mode", std::nullopt, ChannelSdk::Videos::Close, 1, R"("watched":true)"},
        {"watched", "xiaomi", ChannelSdk::Videos::Watch, 1, R"("watched":true)"},
        {"closed", "xiaomi", ChannelSdk::Videos::Close, 0, R"("watched":false)"},
        {"none offered", "xiaomi", ChannelSdk::Videos::None, 0, R"("watched":false)"},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        ChannelSdk::Configure(c.channel);
        ChannelSdk::SetVideos(c.videos);
        LoadServices();
        int granted = 0;
        ASSERT_TRUE(RewardedOffer::Request(RewardedOffer::freeCoins, [&granted] { ++granted; }));
        // Three simulated seconds outlast the fixture's two-second video, so its end is reached
        // before the counts are read.
        runtime.RunFor(3.0);
        EXPECT_EQ(granted, c.granted) << c.what;
        const auto video = trace.Events("video");
        const auto end = trace.Events("videoEnd");
        // One "video" line is expected even when none is offered: the request is traced, whatever
        // comes of it.
        ASSERT_EQ(video.size(), 1u) << c.what;
        EXPECT_NE(video[0].find(R"("offer":"freecoins")"), std::string::npos) << video[0];
        ASSERT_EQ(end.size(), 1u) << c.what;
        EXPECT_NE(end[0].find(std::string(R"("offer":"freecoins",)") + c.end), std::string::npos)
            << c.what << ": " << end[0];
    }
}

TEST_F(RewardedOfferTest, WithoutChannelServicesNothingIsShownOrGranted) {
    TraceCapture trace;
    int granted = 0;
    // LoadServices is not called here, so the request has no service objects to work with and must
    // return false.
    EXPECT_FALSE(RewardedOffer::Request(RewardedOffer::coins, [&granted] { ++granted; }));
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(log.Count("no channel services for the rewarded video \"coins\""), 1);
    EXPECT_TRUE(trace.Events("video").empty());
}

TEST_F(RewardedOfferTest, CoinsSaturateAtTheIntMaximumAndAreSaved) {
    const struct {
        int before;
        int bonus;
        // Adding 3000 to INT_MAX - 100 would overflow an int; the sum has to stop at INT_MAX.
        int after;
    } cases[] = {{0, 2000, 2000}, {INT_MAX - 100, 3000, INT_MAX}, {INT_MAX, 5000, INT_MAX}};
    for (const auto& c : cases) {
        TraceCapture trace;
        Config::COINS = c.before;
        int refreshed = 0;
        RewardedOffer::SetOnGranted([&refreshed] {
            ++refreshed;
            EXPECT_EQ(PrefKeys::coins.Get(), Config::COINS) << "saved before the refresh";
        });
        RewardedOffer::PayCoins(RewardedOffer::garageCoins, c.bonus);
        // The callback holds a reference to this iteration's `refreshed`, so it must be dropped
        // before that goes out of scope.
        RewardedOffer::SetOnGranted(nullptr);
        EXPECT_EQ(Config::COINS, c.after) << c.before;
        EXPECT_EQ(refreshed, 1);
        const auto reward = trace.Events("reward");
        ASSERT_EQ(reward.size(), 1u);
        // The trace carries the full bonus even when the cap swallows part of it: 3000 in the
        // second case, though only 100 coins fit.
        EXPECT_NE(reward[0].find(R"("offer":"garagecoins","bonus":)" + std::to_string(c.bonus) +
                                 R"(,"coins":)" + std::to_string(c.after)),
                  std::string::npos)
            << reward[0];
    }
}

TEST_F(RewardedOfferTest, ASecondSuccessReportGrantsAgainUntilTheNextVideo) {
    ChannelSdk::Configure("xiaomi");
    LoadServices();
    TraceCapture trace;
    int first = 0;
    int second = 0;
    RewardedOffer::Request(RewardedOffer::time, [&first] { ++first; });
    ChannelSdk::VideoWatched();
    // No new request came between, so the first callback is still in place and runs again; the
    // later request for `speed` replaces it.
    ChannelSdk::VideoWatched();
    RewardedOffer::Request(RewardedOffer::speed, [&second] { ++second; });
    ChannelSdk::VideoWatched();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(trace.Events("videoEnd").size(), 3u);
}

}  // namespace
