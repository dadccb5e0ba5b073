/*
 * Drives the tyre and smoke panels through their buttons: choosing, previewing, buying with coins
 * and unlocking through a video. Clicking a locked item gives a preview on the car, while Config
 * and PlayerPrefs change when an item is really chosen or bought. The tests therefore compare
 * three places: what the car shows, the running value in Config and the stored value. Messages are
 * checked both in the in-game toast and in the channel's log lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "GarageFixture.h"
#include "channel/ChannelSdk.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/CarColorChange.h"
#include "garage/SmokeMenu.h"
#include "garage/TireMenu.h"
#include "hud/Toast.h"
#include "tests/support/LogCapture.h"

namespace {

using channel::ChannelSdk;

// The tyre and smoke panels on a channel, so messages reach the channel's toast in English.
class GarageItemsTest : public GarageFixture {
protected:
    // Runs after the base fixture's constructor and before a test body opens the garage, so the
    // panels already find the channel configured.
    GarageItemsTest() { ChannelSdk::Configure("overseas"); }

    void OpenView(int view) {
        OpenGarage();
        Garage().SelectCustumView(view);
        runtime.RunFor(1.0);
    }
    static TireMenu& Tires() { return *Object("CanvasTIRE")->GetComponent<TireMenu>(); }
    static SmokeMenu& Smokes() { return *Object("CanvasSMOKE")->GetComponent<SmokeMenu>(); }
    static std::string FittedTyre() {
        // The tyre model is the wheel's first child, and the first wheel stands for the others
        // here.
        return Garage().ShownCar()->wheels[0]->GetChild(0)->gameObject()->name();
    }
    static engine::Color SmokeStart() { return Garage().SmokeParticles[0]->startColor(); }
    static std::string InGameToast() { return Config::myToast->toastText->text(); }
    // Runs out a video on the channel (the desktop's take a couple of seconds).
    void WatchVideo() { runtime.RunFor(ChannelSdk::videoSeconds() + 0.2); }
};

TEST_F(GarageItemsTest, AFreeItemHasNoPriceAndIsChosenOnTheFirstClick) {
    // Tyre 3 is both the saved choice and owned, so it has no price tag, like the free tyre 0.
    // Tyre 1 is neither and keeps its tag.
    PrefKeys::tire.Set(3);
    engine::PlayerPrefs::SetInt("iap-tire3", 1);
    OpenView(1);
    EXPECT_FALSE(Object("Tire0")->transform()->Find("goPrice")->gameObject()->activeSelf());
    EXPECT_FALSE(Object("Tire3")->transform()->Find("goPrice")->gameObject()->activeSelf());
    EXPECT_TRUE(Object("Tire1")->transform()->Find("goPrice")->gameObject()->activeSelf());
    EXPECT_EQ(FittedTyre(), "Tire3");
    ASSERT_TRUE(Press("Tire0"));
    runtime.Frame();
    EXPECT_EQ(Config::TIRE, 0);
    EXPECT_EQ(PrefKeys::tire.Get(), 0);
    EXPECT_EQ(FittedTyre(), "Tire0");
    EXPECT_TRUE(Has(LastTrace("select"), R"("item":"tire","id":0)"));
}

TEST_F(GarageItemsTest, CoinsEqualToThePriceUnlockAndOneShortOffersTheVideoWithTheRightWords) {
    // The channel's message and the in-game toast have separate fields because their wording can
    // differ: the smoke texts differ by a space before the exclamation mark.
    struct Case {
        int view;
        const char* row;
        const char* unlock;
        int price;
        const char* noCoins;
        const char* sdkDone;
        const char* toastDone;
    };
    const Case cases[] = {
        {1, "Tire2", "TireUnlockBT", 1500, "You have not enough Coins !", "Tire unlocked !",
         "Tire unlocked !"},
        {2, "Smoke2", "SmokeUnlockBT", 900, "You have not enough Coins!", "Smoke color unlocked!",
         "Smoke color unlocked !"},
    };
    for (const Case& c : cases) {
        // Tries both sides of the limit: 1499 and 1500 coins for the tyre, 899 and 900 for the
        // smoke. An exact match buys the item and leaves 0; one coin less leaves the balance
        // untouched and opens the free offer.
        for (const int coins : {c.price - 1, c.price}) {
            SCOPED_TRACE(std::string(c.row) + " with " + std::to_string(coins));
            engine::PlayerPrefs::DeleteAll();
            PrefKeys::coins.Set(coins);
            OpenView(c.view);
            ASSERT_TRUE(Press(c.row));
            ASSERT_TRUE(Shown(c.unlock));
            // Started after the row was clicked, so the count covers the messages of the unlock
            // press alone.
            LogCapture log;
            ASSERT_TRUE(Press(c.unlock));
            runtime.Frame();
            const bool enough = coins == c.price;
            EXPECT_EQ(Config::COINS, enough ? 0 : coins);
            EXPECT_EQ(PrefKeys::coins.Get(), enough ? 0 : coins);
            EXPECT_EQ(log.Count(std::string("showTip ") + (enough ? c.sdkDone : c.noCoins)), 1)
                << log.text();
            EXPECT_EQ(InGameToast(), enough ? c.toastDone : c.noCoins);
            const std::string panel = c.view == 1 ? "TireFreeUnlockPanel" : "SmokeFreeUnlockPanel";
            EXPECT_EQ(Shown(panel), !enough);
            EXPECT_EQ(Shown(c.unlock), !enough);
        }
    }
    // The prefs are cleared at the start of each pass, so what is left here comes from the last
    // one: Smoke2 bought with 900 coins.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-smokecolor2"), 1);
    EXPECT_EQ(Config::COLORSMOKE, engine::Color(1.0f, 0.55f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(PrefKeys::smokecolorG.Get(), 0.55f);
}

TEST_F(GarageItemsTest, TheVideoOfferUnlocksAndChoosesTheItemSelectedWhenItWasAskedFor) {
    OpenView(1);
    ASSERT_TRUE(Press("Tire4"));
    // The fresh save holds no coins, so this press opens the free offer instead of buying.
    ASSERT_TRUE(Press("TireUnlockBT"));
    runtime.Frame();
    ASSERT_TRUE(Shown("TireFreeUnlockPanel"));
    ASSERT_TRUE(Press("TireFreeUnlockBT"));
    // Moves the selection away during playback. The reward must go to tyre 4, which was selected
    // when the video was asked for, and not to whatever is selected when it ends.
    ASSERT_TRUE(Press("Tire5"));  // another locked tyre while the video plays
    WatchVideo();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-tire4"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("iap-tire5"), 0);
    EXPECT_EQ(Config::TIRE, 4);
    EXPECT_EQ(FittedTyre(), "Tire4");
    EXPECT_FALSE(Shown("TireFreeUnlockPanel"));
    EXPECT_TRUE(Has(LastTrace("unlock"), R"("item":"tire","id":4,"by":"video","price":0)"));
    EXPECT_EQ(Config::COINS, 0);
}

TEST_F(GarageItemsTest, APreviewLastsOnlyAsLongAsItsView) {
    OpenView(1);
    ASSERT_TRUE(Press("Tire5"));
    runtime.Frame();
    EXPECT_EQ(FittedTyre(), "Tire5");
    // The car wears tyre 5 while the choice is still tyre 0, which is what the change of view
    // below falls back to.
    EXPECT_EQ(Config::TIRE, 0);
    Garage().SelectCustumView(2);
    runtime.Frame();
    EXPECT_EQ(FittedTyre(), "Tire0");
    ASSERT_TRUE(Press("Smoke6"));
    EXPECT_EQ(SmokeStart(), engine::Color(0.25f, 0.4f, 1.0f, 1.0f));
    // Leaving the view drops the smoke preview in the same way as a change of view drops the tyre.
    Garage().clickBack(0);
    EXPECT_EQ(SmokeStart(), engine::Color::white()) << "the stored white again";
}

TEST_F(GarageItemsTest, TheUnlockButtonComesToTheClickedRowAndAStaleOneChargesNothing) {
    PrefKeys::coins.Set(10000);
    OpenView(2);
    auto* button = engine::RectTransform::Find(Object("SmokeUnlockBT"));
    for (const char* row : {"Smoke3", "Smoke7"}) {
        ASSERT_TRUE(Press(row));
        const engine::Vector2 rowAt = engine::RectTransform::Find(Object(row))->position();
        EXPECT_NEAR(button->position().y, rowAt.y, 1e-3f) << row;
    }
    // Read while the button stands at Smoke7, then compared after it has moved to Smoke1.
    const float x = button->position().x;
    ASSERT_TRUE(Press("Smoke1"));
    EXPECT_EQ(button->position().x, x) << "only its height changes";
    ASSERT_TRUE(Press("SmokeUnlockBT"));
    // Smoke1 costs 600: 10000 - 600 = 9400.
    EXPECT_EQ(Config::COINS, 9400);
    // The button is gone after a purchase, so its handlers are called directly, as a late click
    // would. With the item already owned neither may charge or unlock again, hence the single
    // unlock line.
    Smokes().OnClickUnlockBT();
    Smokes().FreeOnClickUnlockBT();
    EXPECT_EQ(Config::COINS, 9400);
    EXPECT_EQ(TraceLines("unlock").size(), 1u);
}

TEST_F(GarageItemsTest, ASmokeColoursAlphaIsKeptUntilTheNextStartButNeverStored) {
    OpenView(2);
    // The alpha is put on the preset by hand to give it a value other than 1.
    Smokes().allColors[0]->SmokeColor = engine::Color(0.5f, 0.5f, 0.5f, 0.4f);
    Smokes().OnClickColor(0);
    EXPECT_FLOAT_EQ(Config::COLORSMOKE.a, 0.4f);
    EXPECT_FLOAT_EQ(PrefKeys::smokecolorR.Get(), 0.5f);
    // Just the colour channels go to the prefs. Without a stored alpha, the 0.4 lives in Config
    // until the values are read again at the next start.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("smokecolor-a"));
}

TEST_F(GarageItemsTest, ColourPresetsRepaintTheCarAndAreNotStored) {
    OpenGarage();
    CarInfo* car = Garage().ShownCar();
    auto* presets = Garage().gameObject()->AddComponent<CarColorChange>();
    presets->Car = car->BodyRenderer.get();
    // The comparison below is by pointer, so the car has to show this very texture and not one
    // that looks alike.
    auto red = std::make_shared<engine::Texture2D>(2, 2);
    presets->StandardRed = red;
    // Counted before the presets run, because opening the garage may have written save lines of
    // its own.
    const size_t saves = TraceLines("save").size();
    presets->Red();
    presets->Main();
    EXPECT_EQ(car->BodyRenderer->material()->mainTexture(), red);
    EXPECT_EQ(TraceLines("save").size(), saves);
}

}  // namespace
