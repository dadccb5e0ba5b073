/*
 * Plays the city's first call up to the drive and presses the rewarded offers there. The first
 * test takes the offers through a closed video and then a watched one, comparing a value before
 * and after with the trace of the video. The other two end the mission by a direct call and check
 * that the offers give way to the result dialog. The video outcome is static state in ChannelSdk,
 * set before a press and put back when a test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "missions/ArrestationMain.h"
#include "missions/ManageMission.h"
#include "missions/MissionClock.h"
#include "tests/support/GameSession.h"
#include "vehiclekit/VehicleController.h"

using channel::ChannelSdk;

// The city's rewarded offers on a channel with videos, pressed as a player does during a call.
class CityOffersTest : public ::testing::Test, protected GameSession {
protected:
    // The channel is chosen in the constructor, ahead of the boot, so the game starts up with it.
    CityOffersTest() : GameSession(5) { ChannelSdk::Configure("overseas"); }
    // The setting outlives the fixture, so a test that stopped during the closed round would
    // otherwise pass it on to the next one.
    ~CityOffersTest() override { ChannelSdk::SetVideos(ChannelSdk::Videos::Watch); }

    void LaunchTheFirstCall() {
        Boot(2.0);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
        for (int i = 0; i < 60 * 15 && !Shown("btAccept"); ++i) runtime.Frame();
        ASSERT_TRUE(Press("btAccept"));
        runtime.RunFor(1.1);
        runtime.Frame();
        ASSERT_TRUE(Press("BtGo"));
        runtime.RunFor(0.1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
        ASSERT_TRUE(ArrestationMain::Instance);
    }
    // Takes the ending as a member pointer, so a loss and a win go through the same checks. The
    // coin offer must be visible first, or its absence afterwards would prove nothing.
    void ExpectNoOfferOver(const char* dialog, void (ManageMission::*end)()) {
        ASSERT_TRUE(Shown("CoinButton"));
        (Config::myMissionManager.get()->*end)();
        runtime.RunFor(3.0);
        EXPECT_TRUE(Shown(dialog));
        for (const char* offer : {"CoinButton", "SpeedButton", "CarButton", "GetTimeButton"})
            EXPECT_FALSE(Shown(offer)) << offer;
    }
};

TEST_F(CityOffersTest, EachCityOfferPaysAfterAWatchedVideoAndNothingAfterAClosedOne) {
    LaunchTheFirstCall();
    // A failed ASSERT in the helper returns from the helper alone, so the test has to ask before
    // it goes on to use the car.
    if (HasFatalFailure()) return;
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    struct Offer {
        const char* button;
        const char* offer;
        // Called before and after the video. For the time offer it adds the game time to the
        // clock: 100 left at time 50 and 98 left at time 52 both give 150, so the waiting cancels
        // out and the reward remains.
        std::function<float()> value;
        float gain;
    };
    const Offer offers[] = {
        {"CoinButton", "coins", [] { return static_cast<float>(Config::COINS); }, 3000.0f},
        {"SpeedButton", "speed", [car] { return car->maxspeed; }, VehicleController::adSpeedKmh},
        // The mission clock runs on during the video's wait.
        {"GetTimeButton", "time",
         [] { return ArrestationMain::Instance->mytime + engine::Time::time(); },
         MissionClock::extraTime},
    };
    int watchedRewards = 0;
    // The closed round comes first, so the watched round also shows that an unpaid offer stays on
    // screen to be pressed again.
    for (const ChannelSdk::Videos videos : {ChannelSdk::Videos::Close, ChannelSdk::Videos::Watch}) {
        ChannelSdk::SetVideos(videos);
        const bool watched = videos == ChannelSdk::Videos::Watch;
        for (const Offer& offer : offers) {
            ASSERT_TRUE(Shown(offer.button)) << offer.button;
            const float before = offer.value();
            ASSERT_TRUE(Press(offer.button));
            // The extra tenth of a second carries the run past the video's end, where the reward
            // is paid.
            runtime.RunFor(ChannelSdk::videoSeconds() + 0.1);
            EXPECT_NEAR(offer.value(), before + (watched ? offer.gain : 0.0f), 0.01f)
                << offer.offer << (watched ? " watched" : " closed");
            const auto ends = TraceLines("videoEnd");
            ASSERT_FALSE(ends.empty());
            EXPECT_NE(ends.back().find(std::string(R"("offer":")") + offer.offer +
                                       R"(","watched":)" + (watched ? "true" : "false")),
                      std::string::npos)
                << ends.back();
            if (watched) ++watchedRewards;
        }
    }
    // Three offers in the watched round make three reward lines; a line from the closed round
    // would raise the count.
    EXPECT_EQ(TraceLines("reward").size(), static_cast<size_t>(watchedRewards));
    EXPECT_EQ(PrefKeys::coins.Get(), Config::COINS);
}

// The offers are pinned where the result dialogs stand: while one is up they are gone.
TEST_F(CityOffersTest, NoOfferStaysOverALossDialog) {
    LaunchTheFirstCall();
    if (HasFatalFailure()) return;
    ExpectNoOfferOver("LostUI", &ManageMission::LostMission);
}

TEST_F(CityOffersTest, NoOfferStaysOverAWinDialog) {
    LaunchTheFirstCall();
    if (HasFatalFailure()) return;
    ExpectNoOfferOver("WinUI", &ManageMission::WinMission);
}
