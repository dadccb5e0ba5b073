/*
 * Checks how a garage car becomes available: free at once, bought with coins, opened by a wait in
 * days, or paid for by a video. The first test feeds CarLock::Of directly, while the others open a
 * garage on stored preferences, call its click methods and compare three views of the result: the
 * Config values in memory, the PrefKeys in the store and the trace lines. Preferences must be
 * written before OpenGarage, and the simulated clock has to be run forward for countdowns and
 * videos to progress. The video tests also leave or destroy the garage before the video ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "GarageFixture.h"
#include "channel/ChannelSdk.h"
#include "channel/VideoPlayback.h"
#include "engine/ui/Text.h"
#include "garage/CarLock.h"

namespace {

using channel::ChannelSdk;

class GarageUnlockTest : public GarageFixture {};

// A priced car opens when its flag is exactly 1, so a stored 2 still leaves it locked. A waiting
// car opens when the elapsed time exceeds the wait: at 259200 s it is still "waiting" with 0 s
// left, and 1 ms later it is "waited". Its flag has no effect on the wait, as the last row shows.
TEST_F(GarageUnlockTest, ACarOpensByItsPriceOrStrictlyAfterItsWait) {
    constexpr double wait = 3 * 86400.0;
    struct Case {
        const char* what;
        int price;
        int waitDays;
        int flag;
        double elapsed;
        const char* state;
        double secondsLeft;
    };
    const Case cases[] = {
        {"free", 0, 0, 0, 0.0, "free", 0.0},
        {"priced", 3000, 0, 0, 0.0, "locked", 0.0},
        {"bought", 3000, 0, 1, 0.0, "owned", 0.0},
        {"flag not 1", 3000, 0, 2, 0.0, "locked", 0.0},
        {"waiting, just visited", 0, 3, 0, 0.0, "waiting", wait},
        {"waiting, a day in", 0, 3, 0, 86400.0, "waiting", wait - 86400.0},
        {"waiting, exactly the wait", 0, 3, 0, wait, "waiting", 0.0},
        {"waiting, the wait and 1 ms", 0, 3, 0, wait + 0.001, "waited", 0.0},
        {"waiting, its flag set", 0, 3, 1, 10.0, "waiting", wait - 10.0},
    };
    engine::GameObject* object = engine::GameObject::Create("car");
    auto* car = object->AddComponent<CarInfo>();
    car->ID = "car9";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One car object and one stored flag serve every row, so all of them are rewritten on each
        // pass; a value left over from the row before would change the state.
        car->StarToUnlock = c.price;
        car->TimeToUnlock = c.waitDays > 0;
        car->TimeToUnlockDay = c.waitDays;
        engine::PlayerPrefs::SetInt("iap-car9", c.flag);
        const CarLock lock = CarLock::Of(*car, c.elapsed);
        EXPECT_EQ(lock.name(), c.state);
        EXPECT_NEAR(lock.secondsLeft, c.secondsLeft, 1e-6);
    }
}

TEST_F(GarageUnlockTest, NeitherCoinsNorItsFlagOpenAWaitingCarAndAFutureVisitCountsAsNow) {
    // A negative age puts the last visit 5000 s in the future. Taken literally, that would leave
    // 259200 + 5000 = 264200 s to wait; the expected 259200 s shows that the elapsed time is held
    // at zero.
    VisitedAgo(-5000.0);
    PrefKeys::car.Set(6);
    PrefKeys::coins.Set(1000000);
    engine::PlayerPrefs::SetInt("iap-car6", 1);
    OpenGarage();
    EXPECT_TRUE(Has(LastTrace("garagecar"), R"("car":6,"state":"waiting")"));
    EXPECT_NEAR(Garage().ShownLock().secondsLeft, 3 * 86400.0, 1.0) << "no wait beyond its length";
    EXPECT_TRUE(Shown("gameobjectLockTime"));
    EXPECT_FALSE(Shown("btUNLOCK"));
    EXPECT_FALSE(Shown("btPLAY"));
    // The unlock button is hidden here, so both handlers are called directly: the refusal has to
    // come from them and not from the missing button. A million coins rules out a shortage as the
    // cause.
    Garage().clickUnlockCar();
    Garage().FreeclickUnlockCar();
    EXPECT_EQ(Config::COINS, 1000000);
    EXPECT_TRUE(TraceLines("unlock").empty());
    EXPECT_TRUE(TraceLines("video").empty());
}

TEST_F(GarageUnlockTest, TheCountdownRunsDownToZeroAndTheCarWaitsUntilShownAgain) {
    // This leaves 2.5 s of the three-day wait, which the label cuts down to 2 whole seconds. The 5
    // s run further down then goes well past the end.
    VisitedAgo(3 * 86400.0 - 2.5);
    PrefKeys::car.Set(6);
    OpenGarage();
    engine::GameObject* text = Object("txtTimeUnlock");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "0h 00m 02s");
    runtime.RunFor(5.0);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "0h 00m 00s") << "it stops at zero";
    EXPECT_EQ(Garage().ShownLock().name(), "waited");
    EXPECT_TRUE(Shown("gameobjectLockTime")) << "not open until the car is evaluated again";
    // The lock's state changes with the clock, but the panel and the chosen car do not follow by
    // themselves. This call evaluates the shown car again, which brings up the play button and
    // makes car 6 the current one.
    Garage().updateCarInfo();
    EXPECT_TRUE(Shown("btPLAY"));
    EXPECT_EQ(Config::CAR, 6);
}

TEST_F(GarageUnlockTest, CountdownText) {
    // Fractions are cut, not rounded: 3725.9 s is 1 h, 2 min and 5.9 s and shows 05. Hours do not
    // roll over into days, so 259200 s reads 72h, and a negative time reads as zero.
    const std::pair<double, const char*> cases[] = {
        {3725.9, "1h 02m 05s"}, {259200.0, "72h 00m 00s"}, {59.99, "0h 00m 59s"},
        {0.0, "0h 00m 00s"},    {-3.0, "0h 00m 00s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UnlockClock::Countdown(seconds), text);
}

TEST_F(GarageUnlockTest, CoinsEqualToThePricePayInOneSaveAndOneShortOffersTheVideo) {
    struct Case {
        int coins;
        bool unlocks;
    };
    for (const Case c : {Case{3000, true}, Case{2999, false}}) {
        SCOPED_TRACE(c.coins);
        // The first pass buys car 2 and stores its flag; without this wipe the second pass would
        // find the car owned instead of locked.
        engine::PlayerPrefs::DeleteAll();
        PrefKeys::coins.Set(c.coins);
        OpenGarage();
        Garage().NextCar();
        runtime.RunFor(0.2);
        ASSERT_EQ(Garage().ShownLock().name(), "locked");
        // The number of save lines before the click is the index of the first line the click adds.
        // That one line must name the car, the coins and the flag together, so that a payment is
        // not stored apart from what it bought.
        const size_t saves = TraceLines("save").size();
        Garage().clickUnlockCar();
        EXPECT_EQ(Config::COINS, c.unlocks ? 0 : c.coins);
        EXPECT_EQ(PrefKeys::coins.Get(), c.unlocks ? 0 : c.coins);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car2"), c.unlocks ? 1 : 0);
        EXPECT_EQ(Config::CAR, c.unlocks ? 2 : 1);
        EXPECT_EQ(Shown("FreeclickUnlockCarpanel"), !c.unlocks);
        if (c.unlocks) {
            const std::string save = TraceLines("save")[saves];
            EXPECT_TRUE(Has(save, R"("car","coins","iap-car2")")) << save;
            EXPECT_TRUE(Has(LastTrace("unlock"),
                            R"("item":"car","id":2,"by":"coins","price":3000,"coins":0)"));
        } else {
            EXPECT_TRUE(
                Has(LastTrace("nocoins"), R"("item":"car","id":2,"price":3000,"coins":2999)"));
        }
    }
}

TEST_F(GarageUnlockTest, AStaleUnlockButtonOnAnAvailableCarChargesNothing) {
    // 9000 coins pay for the 3000 car and leave 6000, still enough for a second charge. The
    // balance staying at 6000 therefore shows that the availability of the car stops the second
    // click, not a lack of coins.
    PrefKeys::coins.Set(9000);
    OpenGarage();
    Garage().NextCar();
    runtime.RunFor(0.2);
    Garage().clickUnlockCar();
    ASSERT_EQ(Config::COINS, 6000);
    Garage().clickUnlockCar();
    Garage().FreeclickUnlockCar();
    EXPECT_EQ(Config::COINS, 6000);
    EXPECT_EQ(TraceLines("unlock").size(), 1u);
    EXPECT_TRUE(TraceLines("video").empty());
}

// A video takes a while on a real channel; it pays for the car that was shown when it was asked
// for, not the one shown when it ends, and it pays with the garage gone too.
class GarageVideoTest : public GarageFixture {
protected:
    // The fixture is constructed before the test body runs, so the channel is already set when the
    // garage opens.
    GarageVideoTest() { ChannelSdk::Configure("overseas"); }
};

TEST_F(GarageVideoTest, AVideoPaysForTheCarShownWhenItWasAskedFor) {
    OpenGarage();
    Garage().NextCar();
    runtime.RunFor(0.2);
    Garage().FreeclickUnlockCar();
    // The garage moves on to car 3 while the video for car 2 is still running. Car 2 gets the
    // flag, but Config::CAR stays 1 because the payment must not select a car that is no longer on
    // show.
    Garage().NextCar();
    runtime.RunFor(ChannelSdk::videoSeconds() + 0.2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car2"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car3"), 0);
    // currentCar counts from zero: 2 stands for car 3, which the next video then pays for.
    EXPECT_EQ(Garage().currentCar, 2);
    EXPECT_EQ(Config::CAR, 1) << "the car on show is still locked";
    EXPECT_TRUE(Has(LastTrace("unlock"), R"("item":"car","id":2,"by":"video","price":0)"));

    Garage().FreeclickUnlockCar();
    engine::Object::DestroyImmediate(Garage().gameObject());
    runtime.RunFor(ChannelSdk::videoSeconds() + 0.2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car3"), 1) << "saved with no garage";
    EXPECT_TRUE(Has(LastTrace("unlock"), R"("item":"car","id":3,"by":"video","price":0)"));
}

TEST_F(GarageVideoTest, AVideoForTheShownCarChoosesIt) {
    OpenGarage();
    Garage().NextCar();
    runtime.RunFor(0.2);
    Garage().clickUnlockCar();
    ASSERT_TRUE(Shown("FreeclickUnlockCarpanel"));
    ASSERT_TRUE(Press("btFreeUnlockCar"));
    runtime.RunFor(ChannelSdk::videoSeconds() + 0.2);
    EXPECT_EQ(Config::CAR, 2);
    EXPECT_EQ(PrefKeys::car.Get(), 2);
    EXPECT_FALSE(Shown("FreeclickUnlockCarpanel"));
    EXPECT_TRUE(Shown("btPLAY"));
}

// The player leaves for the menu while the video plays (the channel's card holds the input, but
// the garage's own calls still run): the menu's channel services take the video over, so it
// pays once when watched and never when closed.
TEST_F(GarageVideoTest, AVideoAskedForInTheGarageAndWatchedInTheMenuPaysOnce) {
    const auto inTheMenu = [this] {
        // Reports whether the menu became the active scene within 5 s, so a scene change that
        // never comes fails the assertion instead of hanging the test.
        return RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Menu"; },
                        5.0);
    };
    PrefKeys::coins.Set(100);
    OpenGarage();
    Garage().getcoinreward();
    Garage().clickBack(0);
    ASSERT_TRUE(inTheMenu());
    // The 5 s beyond the video's length leave time for a second payment to appear. One reward line
    // and 100 + 2000 = 2100 coins show that the menu paid once.
    runtime.RunFor(ChannelSdk::videoSeconds() + 5.0);
    ASSERT_EQ(TraceLines("reward").size(), 1u);
    EXPECT_TRUE(Has(LastTrace("reward"), R"("offer":"garagecoins","bonus":2000,"coins":2100)"));
    EXPECT_EQ(PrefKeys::coins.Get(), 2100);

    OpenGarage();
    Garage().NextCar();
    runtime.RunFor(0.2);
    Garage().FreeclickUnlockCar();
    Garage().clickBack(0);
    ASSERT_TRUE(inTheMenu());
    // The video is closed unwatched, and the clock still runs past its full length so that a late
    // payment would be noticed. No unlock line may exist yet, which lets the last part expect
    // exactly one.
    channel::VideoPlayback::Close();
    runtime.RunFor(ChannelSdk::videoSeconds() + 1.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car2"), 0) << "a closed video pays nothing";
    EXPECT_TRUE(TraceLines("unlock").empty());
    EXPECT_TRUE(Has(LastTrace("videoEnd"), R"("offer":"car","watched":false)"));

    OpenGarage();
    Garage().NextCar();
    runtime.RunFor(0.2);
    Garage().FreeclickUnlockCar();
    Garage().clickBack(0);
    ASSERT_TRUE(inTheMenu());
    runtime.RunFor(ChannelSdk::videoSeconds() + 1.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car2"), 1);
    ASSERT_EQ(TraceLines("unlock").size(), 1u);
    EXPECT_TRUE(Has(LastTrace("unlock"), R"("item":"car","id":2,"by":"video","price":0)"));
}

}  // namespace
