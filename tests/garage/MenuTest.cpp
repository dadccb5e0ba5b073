/*
 * Boots the game into its menu and follows the ways through it: options, credits, the quit prompt,
 * and the trip into the city and back. Tests store their preferences first, call Config::Reset
 * where an earlier pass could interfere, and then boot, because the menu shows what it finds at
 * that moment. The city loads in the background and is held until the go button is pressed, so
 * LoadUntilGo comes before each press of "BtGo". Results are read from the panels, the store and
 * the trace lines.
 */
#include <limits>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/ui/Toggle.h"
#include "channel/ToastView.h"
#include "garage/LoadingShow.h"
#include "garage/MusicManager.h"
#include "tests/garage/MenuFixture.h"

TEST_F(MenuTest, ARunWithoutASceneWaitsInTheMenuWithItsTotalsInThePlayersLanguage) {
    struct Case {
        const char* lang;
        const char* km;
        const char* speed;
        const char* stars;
    };
    const Case cases[] = {
        {"en", "Total Distance : 12.3 km", "Max Speed : 100 km/h",
         "Bonus <color=orange>$</color> found : 4 / 10"},
        {"zh", "总里程 : 12.3 km", "最高车速 : 100 km/h", "奖金 <color=orange>金币</color> 收获 :4 / 10"},
    };
    for (const Case& c : cases) {
        // The stored speed is not in km/h: 25 is shown as 100, four times as much. The distance
        // 12.34 is shown with one decimal, and the coins are grouped in threes by spaces.
        PrefKeys::distancekm.Set(12.34f);
        PrefKeys::maxspeed.Set(25.0f);
        PrefKeys::findstars.Set(4);
        PrefKeys::coins.Set(1234567);
        channel::ChannelSdk::Configure(std::string(c.lang) == "en" ? std::optional<std::string>("overseas")
                                                                   : std::nullopt);
        Config::Reset();
        BootToMenu(3.0);
        ASSERT_EQ(Scene(), "Menu") << c.lang;
        EXPECT_TRUE(Shown("uiMenu"));
        EXPECT_EQ(TextOf("KMtext"), c.km);
        EXPECT_EQ(TextOf("Speedtext"), c.speed);
        EXPECT_EQ(TextOf("Startext"), c.stars);
        EXPECT_EQ(TextOf("StarNbLabel"), "1 234 567");
    }
    // Being the first state line of the whole test, this one belongs to the first boot, whatever
    // the second adds.
    EXPECT_NE(TraceLines("channelState").front().find(R"("state":1)"), std::string::npos);
}

TEST_F(MenuTest, TheRankBadgeFollowsTheFloorOfTheRankStepAndStaysOnTheLadder) {
    const struct {
        int rank;
        // The expected badges follow floor(rank / 2000) + 1, held at 12 on top: 3999 gives 1 + 1 =
        // 2, 4000 gives 3, and 99999 would give 50. Rank -1 needs a true floor, -1 + 1 = 0;
        // cutting towards zero would give badge 1.
        const char* badge;
    } cases[] = {{-1, "rank/0"}, {0, "rank/1"}, {3999, "rank/2"}, {4000, "rank/3"},
                 {23999, "rank/12"}, {99999, "rank/12"}, {-50, "rank/0"}};
    for (const auto& c : cases) {
        Config::Reset();
        PrefKeys::rank.Set(c.rank);
        BootToMenu(0.5);
        EXPECT_EQ(SpriteName(Menu()->Rank.get()), c.badge) << c.rank;
    }
}

TEST_F(MenuTest, PlayHoldsTheCityUnseenUntilGoThenTheCityStarts) {
    BootToMenu(1.0);
    LoadUntilGo();
    EXPECT_EQ(Scene(), "Menu");
    // The city's objects must not be found by name while it is held, or menu code could pick up a
    // player that has not started yet.
    EXPECT_EQ(Object("Player"), nullptr) << "the held city is not found";
    EXPECT_FALSE(Shown("BtLoading"));
    EXPECT_GT(Menu46::loadingLevel->progress(), Menu46::readyProgress);
    EXPECT_EQ(TraceLines("ready").size(), 1u);
    ASSERT_TRUE(Press("BtGo"));
    runtime.Frame();
    EXPECT_EQ(Scene(), "FreeFlight");
    ASSERT_TRUE(RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 2.0));
    const auto states = TraceLines("channelState");
    // The second state line is the one written for the load; the first came from the menu itself.
    EXPECT_NE(states[1].find(R"("state":9)"), std::string::npos) << "the load reports state 9";
    EXPECT_EQ(TraceLines("go").size(), 1u);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Waking the held city only to leave it would run its start: one of the two first-visit hints
// would be spent on a city nobody saw.
TEST_F(MenuTest, HomeDuringTheLoadDropsTheHeldCityUnwokenAndReloadsTheMenuUncovered) {
    BootToMenu(1.0);
    ASSERT_TRUE(Press("btPlay"));
    // Three frames are enough for the load to begin but leave it unfinished, so Home meets a city
    // that is still pending.
    runtime.RunFrames(3);
    ASSERT_TRUE(Press("BtHome"));
    runtime.RunFor(1.0);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(Shown("uiMenu"));
    EXPECT_EQ(PrefKeys::tutorial.Get(), 0);
    EXPECT_EQ(TraceLines("loadAbort").size(), 1u);
    EXPECT_TRUE(TraceLines("overlay").empty()) << "a menu reloaded under its own name gets no cover";
    // Loading again after the abort shows that the dropped city left nothing behind that blocks
    // the next one. The overlay count then goes from 0 to 1, for the change into the city.
    LoadUntilGo();
    ASSERT_TRUE(Press("BtGo"));
    runtime.RunFor(1.0);
    EXPECT_EQ(Scene(), "FreeFlight");
    EXPECT_EQ(TraceLines("overlay").size(), 1u);
}

TEST_F(MenuTest, LeavingTheGarageWithPlayShowsOnlyTheLoadingPanel) {
    // The flag is set before the boot and the menu clears it once used; if it stayed true, the
    // next visit to the menu would start a load as well.
    Config::DirectStartGame = true;
    BootToMenu(0.2);
    EXPECT_FALSE(Config::DirectStartGame);
    EXPECT_TRUE(Shown("uiLoading"));
    // The visible panel alone would not reveal a menu that flashed up first, so the trace is
    // searched for it.
    for (const std::string& line : TraceLines("panel"))
        EXPECT_EQ(line.find(R"("name":"Menu")"), std::string::npos) << line;
}

TEST_F(MenuTest, TheQuitPromptAsksForARatingFromRank2000UntilRated) {
    const struct {
        int rank;
        int rated;
        bool rate;
    } cases[] = {{1999, 0, false}, {2000, 0, true}, {5000, 1, false}};
    for (const auto& c : cases) {
        Config::Reset();
        PrefKeys::rank.Set(c.rank);
        PrefKeys::already_rate.Set(c.rated);
        BootToMenu(0.5);
        ASSERT_TRUE(Press("btQuit"));
        EXPECT_EQ(Shown("uiPubQuitYNR"), c.rate) << c.rank;
        EXPECT_EQ(Shown("uiPubQuitYN"), !c.rate) << c.rank;
        ASSERT_TRUE(Press(c.rate ? "btQuitNoR" : "btQuitNo"));
        EXPECT_TRUE(Shown("uiMenu"));
    }
    // The last pass ended back in the menu with the plain prompt closed, so it is opened again
    // here to take the "Yes" branch.
    ASSERT_TRUE(Press("btQuit"));
    ASSERT_TRUE(Press("btQuitYes"));
    runtime.Frame();
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(MenuTest, OptionsTakeEffectAndAreStoredAtOnce) {
    BootToMenu(0.5);
    ASSERT_TRUE(Press("btOption"));
    auto* sound = Object("optSound")->GetComponent<engine::Toggle>();
    EXPECT_FALSE(sound->isOn()) << "ticked means muted";
    // No frame is run between the presses and the checks, so the effect and the save have to
    // happen inside the press itself.
    sound->Press();
    EXPECT_TRUE(Config::muteAll);
    EXPECT_TRUE(engine::AudioListener::pause());
    Object("optLefthand")->GetComponent<engine::Toggle>()->Press();
    EXPECT_FALSE(Config::leftHand);
    EXPECT_EQ(PrefKeys::muteall.Get(), 1);
    EXPECT_EQ(PrefKeys::lefthand.Get(), 0);
    const auto saves = TraceLines("save");
    ASSERT_GE(saves.size(), 2u);
    // Two options give two separate saves: the one before last holds the mute setting and the last
    // holds nothing but the left-hand key.
    EXPECT_NE(saves[saves.size() - 2].find(R"("muteall")"), std::string::npos);
    EXPECT_NE(saves.back().find(R"("keys":["lefthand"])"), std::string::npos)
        << "each option reaches the store at once";
    EXPECT_EQ(TraceLines("option").size(), 2u);
}

TEST_F(MenuTest, TheCreditsSpeakThePlayersLanguageAndStayOnScreen) {
    std::vector<std::string> english;
    // English goes first because its lines become the reference that the Chinese pass is compared
    // with, line by line.
    for (const char* lang : {"en", "zh"}) {
        channel::ChannelSdk::Configure(std::string(lang) == "en"
                                           ? std::optional<std::string>("overseas")
                                           : std::nullopt);
        Config::Reset();
        BootToMenu(0.5);
        ASSERT_TRUE(Press("btAbout"));
        // The credits are found among the GUI controls drawn in a frame, so one frame must run
        // after the press before the list is read.
        runtime.Frame();
        std::vector<std::string> lines;
        for (const auto& c : ui->guiControls()) {
            if (c.style != "CreditTitre" && c.style != "CreditText") continue;
            lines.push_back(c.text);
            // Both edges are checked against a screen 720 high, since a longer translation could
            // push the last lines off the bottom.
            EXPECT_GE(c.screenRect.y, 0.0f) << lang << ": " << c.text;
            EXPECT_LE(c.screenRect.y + c.screenRect.height, 720.0f) << lang << ": " << c.text;
        }
        ASSERT_EQ(lines.size(), 8u) << lang;
        if (english.empty()) {
            english = lines;
            EXPECT_EQ(lines.back(), "Thank you for playing");
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i], english[i]) << i;
    }
}

// The listener's volume stays: setting it to 0 silenced the city too, where nothing set it back.
TEST_F(MenuTest, MusicOffSilencesTheMusicOnly) {
    BootToMenu(0.5);
    ASSERT_TRUE(Press("btOption"));
    runtime.Frame();
    ASSERT_TRUE(Press("btMusicOn"));
    runtime.Frame();
    EXPECT_EQ(PrefKeys::music.Get(), 0);
    EXPECT_TRUE(Menu()->music->mute());
    // Muting is done on the menu's own audio source, so the global volume must still be 1 while
    // the music is off.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(Shown("btMusicOff"));
    EXPECT_FALSE(Shown("btMusicOn"));
    ASSERT_TRUE(Press("btMusicOff"));
    runtime.Frame();
    EXPECT_FALSE(Menu()->music->mute());
}

TEST_F(MenuTest, TheLoadingLabelCyclesEveryFifthOfASecond) {
    const std::vector<std::string> english = {"", "LOADING.", "LOADING..", "LOADING...",
                                              "LOADING..", "LOADING."};
    // The dots climb to three and fall again over steps 0 to 5, with step 0 blank in both
    // languages. Step 6 lies outside the cycle and gives an empty label, so the caller has to wrap
    // the counter.
    for (int step = 0; step < 6; ++step) {
        EXPECT_EQ(Menu46::LoadingLabel(step, false), english[step]) << step;
        EXPECT_EQ(Menu46::LoadingLabel(step, true).empty(), step == 0) << step;
    }
    EXPECT_EQ(Menu46::LoadingLabel(3, true), "加载中...");
    EXPECT_EQ(Menu46::LoadingLabel(6, false), "");
}

TEST_F(MenuTest, TheMiniGameWithoutItsSceneShowsAToastAndStays) {
    channel::ChannelSdk::Configure("overseas");
    BootToMenu(0.5);
    ASSERT_TRUE(Press("btMiniGame"));
    runtime.RunFor(0.2);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(channel::ToastView::shown(), "The mini-game is not here yet");
}

TEST_F(MenuTest, TheCoverFillsInTwentyFiveStepsThenGoesHalfASecondLater) {
    BootToMenu(0.5);
    ASSERT_TRUE(LoadingShow::Instance);
    LoadUntilGo();
    ASSERT_TRUE(Press("BtGo"));
    // Two frames let the scene change take effect and the cover come up before its object is
    // looked at.
    runtime.Frame();
    runtime.Frame();
    engine::GameObject* cover = LoadingShow::Instance->objectToActivate.get();
    EXPECT_TRUE(cover->activeSelf());
    // 25 steps of 0.03 s, each at least a frame, then half a second.
    runtime.RunFor(25 * LoadingShow::stepSeconds + 0.45);
    EXPECT_TRUE(cover->activeSelf());
    runtime.RunFor(0.3);
    EXPECT_FALSE(cover->activeSelf()) << "the bar stops at 1: the steps are counted";
    EXPECT_EQ(TraceLines("overlayEnd").size(), 1u);
}

// The board reads "distancekm" back when the city starts: what was driven before the player
// went home must have been saved on the way out.
TEST_F(MenuTest, TheOdometerIsNotLowerAfterPauseHomeAndBackIntoTheCity) {
    BootToMenu(0.5);
    LoadUntilGo();
    ASSERT_TRUE(Press("BtGo"));
    ASSERT_TRUE(RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 3.0));
    runtime.RunFor(0.5);
    // Stands in for driving: the distance grows in memory alone, so it survives the trip through
    // the menu only if leaving the city saves it.
    Config::DistanceKM += 4.25f;
    const float driven = Config::DistanceKM;
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_TRUE(Press("PauseHome"));
    ASSERT_TRUE(RunUntil([] { return Shown("btPlay"); }, 3.0));
    EXPECT_NE(TextOf("KMtext").find("4.2"), std::string::npos) << TextOf("KMtext");
    LoadUntilGo();
    ASSERT_TRUE(Press("BtGo"));
    ASSERT_TRUE(RunUntil([] { return Config::Step == Config::stepInGameButNotReady; }, 3.0));
    // The car may add a little distance after the restart, so the value in memory may be higher
    // but not lower, while the stored one must still equal what was driven before.
    EXPECT_GE(Config::DistanceKM, driven);
    EXPECT_FLOAT_EQ(PrefKeys::distancekm.Get(), driven);
}
