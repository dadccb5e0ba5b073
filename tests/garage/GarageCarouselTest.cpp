/*
 * Runs the garage scene frame by frame and checks how the carousel loads, moves and swaps cars,
 * and what the free-car and coin rewards hand out. Results are read from the shared CamGarage
 * instance, from Config, from PlayerPrefs and from trace lines. Saved car numbers start at 1 while
 * slots in allCars start at 0, so saved car 4 is slot 3. Loops that try several saves clear
 * PlayerPrefs at the start of each case, so that purchases do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/ui/Text.h"
#include "garage/RandomCar.h"
#include "tests/support/LogCapture.h"

namespace {

class GarageCarouselTest : public GarageFixture {
protected:
    float ScaleOf(int slot) const { return Garage().allCars[slot]->transform()->localScale().x; }
};

TEST_F(GarageCarouselTest, OnlyTheChosenCarIsThereForTheFirstFrameTheRestComeOneFrameLater) {
    // The scene is loaded by hand here because OpenGarage runs three frames, by which time the
    // other cars would already be in their slots.
    PrefKeys::car.Set(4);
    runtime.LoadSceneNow("Garage");
    runtime.Frame();
    int loaded = 0;
    for (const auto& car : Garage().allCars) loaded += car ? 1 : 0;
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(Garage().allCars[3]);
    Garage().NextCar();
    EXPECT_EQ(Garage().currentCar, 3) << "no move onto a slot that has not loaded";
    runtime.Frame();
    for (const auto& car : Garage().allCars) {
        ASSERT_TRUE(car);
        EXPECT_EQ(car->activeSelf(), car == Garage().allCars[3]);
    }
}

TEST_F(GarageCarouselTest, TheEndsOfTheCarouselClickAndReportButMoveNothing) {
    struct Case {
        int saved;
        int direction;
    };
    for (const Case c : {Case{1, -1}, Case{10, 1}}) {
        SCOPED_TRACE(c.saved);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("iap-car10", 1);
        PrefKeys::car.Set(c.saved);
        OpenGarage();
        // Taken after opening, so any lines written by the loading do not count and the comparison
        // covers the click alone.
        const size_t evaluations = TraceLines("garagecar").size();
        LogCapture log;
        c.direction > 0 ? Garage().NextCar() : Garage().PreviousCar();
        EXPECT_EQ(log.Count("changeState 6"), 1);
        EXPECT_EQ(Garage().currentCar, c.saved - 1);
        EXPECT_EQ(Garage().carStep, 0);
        EXPECT_EQ(TraceLines("garagecar").size(), evaluations);
    }
}

TEST_F(GarageCarouselTest, TheOldCarShrinksInATenthOfASecondAndTheNewOneGrowsAfterIt) {
    OpenGarage();
    runtime.SetFrameDeltaTime(0.01f);
    Garage().NextCar();
    EXPECT_EQ(Garage().carStep, 2);
    struct Sample {
        float at;  // seconds into the swap
        float leaving;
        float arriving;
    };
    // With frames of 0.01 s each car changes by 0.1 a frame. The old one is at 1 - 0.3 = 0.7 after
    // three frames. The new one goes from 0.3 at 0.08 s to 0.7 at 0.12 s, which puts its start
    // near 0.05 s and its end near 0.15 s.
    const Sample samples[] = {{0.03f, 0.7f, 0.0f}, {0.08f, 0.2f, 0.3f}, {0.12f, 0.0f, 0.7f}};
    float t = 0.0f;
    for (const Sample& s : samples) {
        // The slack absorbs rounding in the summed steps; without it a sum just under the target
        // would run one frame too many.
        while (t < s.at - 1e-4f) {
            runtime.Frame();
            t += 0.01f;
        }
        EXPECT_NEAR(ScaleOf(0), s.leaving, 1e-3f) << s.at;
        EXPECT_NEAR(ScaleOf(1), s.arriving, 1e-3f) << s.at;
    }
    Garage().NextCar();
    EXPECT_EQ(Garage().currentCar, 1) << "arrows wait for the swap";
    // From 0.12 s this reaches 0.17 s, past the end of the swap.
    runtime.RunFor(0.05);
    EXPECT_EQ(Garage().carStep, 0);
    EXPECT_FALSE(Garage().allCars[0]->activeSelf());
    EXPECT_EQ(ScaleOf(1), 1.0f);
}

TEST_F(GarageCarouselTest, TheFreeCarIsTheFirstLockedOfItsListAndCoinsOnceAllAreOwned) {
    struct Case {
        std::vector<int> owned;
        int granted;
    };
    // The list skips cars 1 and 6: with 2 to 5 owned the next is 7. When the whole list is owned,
    // NextLocked gives -1 and Grant pays coins instead.
    const Case cases[] = {
        {{}, 2},
        {{2, 3}, 4},
        {{2, 3, 4, 5}, 7},
        {{2, 3, 4, 5, 7, 8, 9}, 10},
        {{2, 3, 4, 5, 7, 8, 9, 10}, -1},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        // Clearing the prefs does not reset this static value, so it is set for each case; the
        // last one then ends at 100 + 5000 = 5100.
        Config::COINS = 100;
        for (int n : c.owned) engine::PlayerPrefs::SetInt("iap-car" + std::to_string(n), 1);
        EXPECT_EQ(RandomCar::NextLocked(), c.granted);
        RandomCar::Grant();
        for (int n : {1, 6})
            EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car" + std::to_string(n)), 0) << n;
        if (c.granted > 0) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car" + std::to_string(c.granted)), 1);
            EXPECT_EQ(Config::COINS, 100);
        } else {
            EXPECT_EQ(Config::COINS, 5100);
            EXPECT_EQ(PrefKeys::coins.Get(), 5100);
            EXPECT_TRUE(Has(LastTrace("reward"), R"("offer":"allcars","bonus":5000,"coins":5100)"));
        }
    }
}

TEST_F(GarageCarouselTest, TheFreeCarButtonGrantsThroughTheVideoWithoutChangingTheChoice) {
    OpenGarage();
    ASSERT_TRUE(Press("btRandomCar"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-car2"), 1);
    EXPECT_TRUE(Has(LastTrace("video"), R"("offer":"randomcar")"));
    EXPECT_TRUE(Has(LastTrace("unlock"), R"("item":"car","id":2,"by":"random","price":0)"));
    // The grant marks car 2 as owned but leaves car 1 as the choice.
    EXPECT_EQ(Config::CAR, 1);
    ASSERT_TRUE(Press("btCoinReward"));
    EXPECT_EQ(Config::COINS, 2000);
    EXPECT_EQ(Object("CoinsUI")->GetComponent<engine::Text>()->text(), "2 000");
    EXPECT_TRUE(Has(LastTrace("reward"), R"("offer":"garagecoins","bonus":2000,"coins":2000)"));
}

}  // namespace
