/*
 * Plays wins and losses through their dialogs and checks the rank, coins, badges, achievements and
 * trace lines that result. Win and Lose put the reward into the fixture's call, set the steps as a
 * finished mission would, open the dialog and wait until it has been paid or taken. The tests then
 * read the widgets by name. Rank and coins are global and carry over, so each test sets the ones
 * it depends on, and the dialog is closed before the next result.
 */
#include "DialogFixture.h"
#include "core/Utils.h"
#include "engine/ui/UiAnimation.h"
#include "missions/LostGui.h"
#include "missions/WinGui.h"

using engine::GameObject;

class ResultsTest : public DialogTest {
protected:
    WinGui* win() { return On<WinGui>("WinBox"); }
    LostGui* lost() { return On<LostGui>("LostBox"); }

    // The win as the mission lifecycle reports it, up to the paid dialog.
    void Win(int reward) {
        call->EarnCoin = reward;
        Config::Step = Config::stepWinMission;
        Config::MissionStep = Config::mstepEnd;
        win()->showWin(true);
        // A little over one second, so the dialog is open and the reward booked, but its
        // animations half a second later have not begun.
        RunSeconds(1.05f);
    }
    // The mission step is a parameter because a loss outside a mission costs nothing.
    void Lose(int reward, int missionStep) {
        call->EarnCoin = reward;
        Config::Step = Config::stepFinFailed;
        Config::MissionStep = missionStep;
        lost()->showLost(true);
        RunSeconds(1.05f);
    }
    // True if the group exists and its animation is both active and enabled. A badge can be
    // visible while this is false, which is how a still badge is told from a moving one.
    static bool AnimatorOn(const char* group) {
        auto* pulse = On<engine::UiAnimation>(group);
        return pulse && pulse->isActiveAndEnabled();
    }
};

TEST_F(ResultsTest, WinPaysRankAndCoinsAndShowsTheLadder) {
    struct Case {
        int rank, reward;
        int newRank, oldBadge, newBadge;
        const char* nextRank;  // empty: the top rank's congratulations instead
    };
    // The next rank text is the distance to the next step: 2000 - 900 = 1100 and 4000 - 2300 =
    // 1700. A rank of -1 counts as 0 when paid, so 900 gives 900 and not 899. At the top, 23500 +
    // 1000 is held at 23999.
    const Case cases[] = {
        {-1, 900, 900, 1, 1, "$1100"},     // a new player's first win
        {1500, 800, 2300, 1, 2, "$1700"},  // a step up
        {23500, 1000, 23999, 12, 12, ""},  // the top, clamped
        {0, 0, 0, 1, 1, "$2000"},          // nothing to pay still shows the dialog
    };
    for (const Case& c : cases) {
        Config::RANK = c.rank;
        Config::COINS = 100;
        Win(c.reward);
        SCOPED_TRACE(c.rank);
        EXPECT_TRUE(Shown("WinUI"));
        EXPECT_FALSE(drift->activeSelf()) << "the HUD hides behind a dialog";
        EXPECT_EQ(Config::RANK, c.newRank);
        EXPECT_EQ(Config::COINS, 100 + c.reward);
        EXPECT_EQ(PrefKeys::rank.Get(), c.newRank) << "stored at once";
        EXPECT_EQ(PrefKeys::coins.Get(), 100 + c.reward);
        EXPECT_EQ(BadgeOf("YourRank"), c.oldBadge);
        EXPECT_EQ(BadgeOf("NewRank"), c.newBadge);
        EXPECT_EQ(TextOf("WinEarn"), "+" + Utils::FormatSpaceNumber(c.reward));
        EXPECT_EQ(TextOf("WinCall"), "Stolen van on the bridge");
        // The ladder and the congratulations exclude each other, and the top rank has no next
        // badge to compare.
        const bool top = std::string(c.nextRank).empty();
        EXPECT_EQ(Shown("GoNextRank"), !top);
        EXPECT_EQ(Shown("GoCongrats"), top);
        if (!top) {
            EXPECT_EQ(TextOf("NextRankPoints"), c.nextRank);
            EXPECT_EQ(BadgeOf("PreviousRank"), c.newBadge);
            EXPECT_EQ(BadgeOf("NextRank"), c.newBadge + 1);
        }
        win()->showWin(false);
        EXPECT_FALSE(Shown("WinUI"));
        EXPECT_TRUE(drift->activeSelf());
    }
}

TEST_F(ResultsTest, BadgeAnimatesInPlaceOrStepsUpToTheNewRank) {
    // 100 + 900 stays below the step at 2000, so the badge does not change.
    Config::RANK = 100;
    Win(900);
    EXPECT_FALSE(Shown("AnimSameRank")) << "half a second after the dialog opens";
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown("AnimSameRank"));
    EXPECT_TRUE(AnimatorOn("AnimSameRank"));
    EXPECT_FALSE(Shown("AnimNewRank"));
    win()->showWin(false);

    // 1500 + 800 passes 2000, so the animation goes from the old badge to the new one in
    // half-second stages.
    Config::RANK = 1500;
    Win(800);
    EXPECT_TRUE(Shown("AnimSameRank")) << "the old badge stands still";
    EXPECT_FALSE(AnimatorOn("AnimSameRank"));
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown("AnimNewRank"));
    EXPECT_FALSE(Shown("AnimNewRankEffect"));
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown("AnimNewRankEffect"));
}

TEST_F(ResultsTest, CoinTotalRollsUpWithThreeBursts) {
    Config::RANK = 0;
    Config::COINS = 1000;
    Win(1000);
    EXPECT_EQ(TextOf("WinTotalCoins"), "1 000") << "the roll starts from the old total";
    RunSeconds(1.5f);
    EXPECT_EQ(win()->StepDrawCoins, 1);
    // The roll was already running at the check above, so after another 0.75 s the last burst, due
    // at 0.7 s, must have come, while the 1.8 s roll is still between the totals.
    RunSeconds(0.75f);
    const std::string halfway = TextOf("WinTotalCoins");
    EXPECT_NE(halfway, "1 000");
    EXPECT_NE(halfway, "2 000");
    int bursts = 0;
    // The bursts are children of the total's own widget. The comparison adds 1 for each child with
    // that name.
    for (engine::Transform* child : Object("WinTotalCoins")->transform()->children())
        bursts += child->gameObject()->name() == "CoinBurst";
    EXPECT_EQ(bursts, 3) << "now, after 0.3 s and after 0.7 s";
    // Together with the 0.75 s above this makes 1.9 s, just past the end of the roll.
    RunSeconds(1.15f);
    EXPECT_EQ(TextOf("WinTotalCoins"), "2 000") << "about 1.8 s for the whole roll";
    EXPECT_EQ(win()->StepDrawCoins, 0);
}

TEST_F(ResultsTest, OneAchievementPerWinAndItsCelebrationAfterTheDialog) {
    Config::RANK = 0;
    Config::COINS = 1450;
    Win(800);  // 2250 coins
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achiev1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achiev2"), 0);
    EXPECT_TRUE(win()->HaveToShowAchievement);
    win()->showWin(false);
    // 2.9 s and then 0.2 s more bracket the three-second delay.
    RunSeconds(2.9f);
    EXPECT_EQ(Object("Achievement"), nullptr);
    RunSeconds(0.2f);
    ASSERT_NE(Object("Achievement"), nullptr) << "three seconds after the dialog closes";
    EXPECT_TRUE(dialogs->activeAchievement);
    // Long enough for the celebration to end by itself; the second one below is closed with its
    // button instead.
    RunSeconds(12.1f);
    EXPECT_EQ(Object("Achievement"), nullptr) << "it closes itself";
    EXPECT_FALSE(dialogs->activeAchievement) << "the camera drag is free again";

    Config::COINS = 3100;
    Win(900);  // 4000 coins, exactly the threshold
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achiev2"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achiev3"), 0);
    win()->showWin(false);
    RunSeconds(3.1f);
    ASSERT_TRUE(Press("AchievementClose"));

    // The coins go on from the 4000 of the win before. No achievement starts between there and
    // 4900.
    Win(900);  // 4900: nothing new
    EXPECT_FALSE(win()->HaveToShowAchievement);
    win()->showWin(false);
    RunSeconds(3.5f);
    EXPECT_EQ(Object("Achievement"), nullptr);
}

TEST_F(ResultsTest, CelebrationClosesOnItsButtonToo) {
    Config::COINS = 1500;
    // The reward is zero, yet the achievement comes, because the total of 1500 counts and not what
    // was just earned.
    Win(0);
    win()->showWin(false);
    RunSeconds(3.1f);
    ASSERT_TRUE(Press("AchievementClose"));
    runtime.Frame();
    EXPECT_EQ(Object("Achievement"), nullptr);
    EXPECT_FALSE(dialogs->activeAchievement);
}

TEST_F(ResultsTest, LossTakesRankNeverCoins) {
    struct Case {
        int rank, reward, missionStep;
        int newRank;
        const char* lostText;
    };
    // A loss costs 70 percent of the reward: 800 takes 560, so 5000 becomes 4440. In the first
    // case 200 - 630 would be -430 and is held at -1, but the text still shows the full -630.
    const Case cases[] = {
        {200, 900, Config::mstepInGame, -1, "-630"},  // not below -1
        {5000, 800, Config::mstepInGame, 4440, "-560"},
        {5000, 805, Config::mstepInGame, 4436, "-564"},  // 563.5 goes to the even 564
        {5000, 815, Config::mstepInGame, 4430, "-570"},  // 570.5 goes to the even 570
        {-1, 1000, Config::mstepInGame, -1, "-700"},
        {3000, 900, Config::mstepNone, 3000, ""},  // lost while driving freely
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Config::RANK = c.rank;
        Config::COINS = 5000;
        Lose(c.reward, c.missionStep);
        EXPECT_TRUE(Shown("LostUI"));
        EXPECT_EQ(Config::RANK, c.newRank);
        EXPECT_EQ(Config::COINS, 5000);
        EXPECT_EQ(TextOf("LostPoints"), c.lostText);
        // The badge is that of the rank after the loss, not before it.
        EXPECT_EQ(BadgeOf("LostRank"), RankBadge::Index(c.newRank));
        if (c.missionStep != Config::mstepNone) {
            EXPECT_EQ(PrefKeys::rank.Get(), c.newRank);
        } else {
            EXPECT_FALSE(PrefKeys::rank.Exists()) << "a free-driving loss stores nothing";
        }
        lost()->showLost(false);
        EXPECT_FALSE(Shown("LostUI"));
        // Removes the rank stored by this case, or the free-driving case at the end would find an
        // old key and fail.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(ResultsTest, LossShowsTheReasonOnceAndKeepsTheLastOne) {
    Config::failedExplication = "Time is up !";
    Lose(800, Config::mstepInGame);
    EXPECT_EQ(TextOf("LostReason"), "Time is up !");
    // The dialog uses the reason up, so it cannot turn up again as the reason of a later loss.
    EXPECT_TRUE(Config::failedExplication.empty());
    lost()->showLost(false);
    Lose(800, Config::mstepInGame);
    EXPECT_EQ(TextOf("LostReason"), "Time is up !") << "no new reason keeps the old text";
}

TEST_F(ResultsTest, ResultsAreTracedWhenPaidOrTaken) {
    // Opened before the first result, so that all three are recorded.
    OpenTrace();
    Config::RANK = -1;
    Config::COINS = 0;
    Win(900);
    win()->showWin(false);
    Lose(900, Config::mstepInGame);
    lost()->showLost(false);
    Lose(0, Config::mstepNone);
    // The numbers follow one another: the win brings rank and coins to 900, the loss takes 630 and
    // leaves rank 270 with the coins untouched, and the free-driving loss changes neither and has
    // no mission number.
    const std::vector<std::string> wins = Lines("win");
    const std::vector<std::string> losses = Lines("lose");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_NE(wins[0].find("\"mission\":7,\"reward\":900,\"coins\":900,\"rank\":900"),
              std::string::npos)
        << wins[0];
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_NE(losses[0].find("\"mission\":7,\"reward\":900,\"coins\":900,\"rank\":270"),
              std::string::npos)
        << losses[0];
    EXPECT_NE(losses[1].find("\"mission\":null,\"reward\":0,\"coins\":900,\"rank\":270"),
              std::string::npos)
        << losses[1];
}

TEST_F(ResultsTest, ChineseTextsUseTheChineseLiterals) {
    // Set before the win, since the dialog composes its texts when it is shown.
    LocalizationManager::GetInstance().setLang("zh");
    Config::RANK = -1;
    Win(900);
    EXPECT_EQ(TextOf("WinCall"), "桥上的被盗货车");
    // The same 1100 points as in the English case, with the Chinese word in place of the dollar
    // sign.
    EXPECT_EQ(TextOf("NextRankPoints"), "金币1100");
    EXPECT_EQ(TextOf("WinTitle"), "任务完成");
}
