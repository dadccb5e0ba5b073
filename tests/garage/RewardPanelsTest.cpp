/*
 * Boots the menu, presses its buttons by name, lets simulated time pass, and then compares the
 * stored coins and keys with the trace lines written on the way. The free coin panel comes first,
 * then the keys gained by a draw, a watched video or a closed one. Tests that need videos
 * configure the "overseas" channel before booting the menu, while the others stay in test mode.
 * The kind of video is static state shared between tests, so the fixture sets it back when it is
 * destroyed.
 */
#include <climits>
#include <string>

#include "channel/ChannelSdk.h"
#include "core/Config.h"
#include "core/PrefKeys.h"
#include "services/FreeGetReward.h"
#include "services/ShowReward.h"
#include "tests/garage/MenuFixture.h"

using channel::ChannelSdk;

class RewardPanelsTest : public MenuTest {
protected:
    // The setting is static and would outlive a test that chose None or Close, so it goes back to
    // Watch even when an assertion ends the test early.
    ~RewardPanelsTest() override { ChannelSdk::SetVideos(ChannelSdk::Videos::Watch); }
    static ShowReward* Keys() { return engine::GameObject::FindObjectOfType<ShowReward>(); }
};

TEST_F(RewardPanelsTest, TheFreeCoinPanelComesASecondLaterAndClosesOnlyByItsButton) {
    BootToMenu(0.5);
    FreeGetReward* offers = FreeGetReward::Instance.get();
    ASSERT_NE(offers, nullptr);
    offers->FreeGetCoin();
    // The two waits bracket the one second delay: nothing shows at 0.9 s, and the panel is up by
    // 1.1 s.
    runtime.RunFor(0.9);
    EXPECT_FALSE(Shown("FreeGetCoinPanel"));
    runtime.RunFor(0.2);
    ASSERT_TRUE(Shown("FreeGetCoinPanel"));
    EXPECT_FALSE(Shown("FreeGetCarPanel"));
    // Test mode: each video counts as watched at once.
    ASSERT_TRUE(Press("btGetCoin"));
    ASSERT_TRUE(Press("btGetCoin"));
    EXPECT_EQ(Config::COINS, 4000);
    EXPECT_EQ(PrefKeys::coins.Get(), 4000);
    EXPECT_TRUE(Shown("FreeGetCoinPanel")) << "granting leaves the panel open";
    ASSERT_TRUE(Press("btCoinClose"));
    EXPECT_FALSE(Shown("RewardPanel"));
    // Two grants came from one opening, so the trace holds a single panel line.
    const auto panels = TraceLines("rewardPanel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_NE(panels[0].find(R"("name":"coin")"), std::string::npos);
}

TEST_F(RewardPanelsTest, TheFreeCoinPanelShowsInTheSceneThatFollows) {
    BootToMenu(0.5);
    FreeGetReward::Instance->FreeGetCoin();
    // The scene changes before the second is over, so the pending request has to outlive the menu
    // it was made in.
    engine::SceneManager::LoadScene("Menu");
    runtime.RunFor(1.2);
    EXPECT_TRUE(Shown("FreeGetCoinPanel"));
}

// One key at once, or two after a watched video; without videos, always the one.
TEST_F(RewardPanelsTest, KeysFollowTheDrawAndWhetherVideosAreOffered) {
    const struct {
        const char* what;
        ChannelSdk::Videos videos;
        bool twoKeysSeen;
    } cases[] = {{"videos", ChannelSdk::Videos::Watch, true},
                 {"no videos", ChannelSdk::Videos::None, false}};
    for (const auto& c : cases) {
        ChannelSdk::Configure("overseas");
        ChannelSdk::SetVideos(c.videos);
        // The keys are zeroed and the menu booted again for each case, since both cases run inside
        // one test.
        PrefKeys::UnLockKey.Set(0);
        BootToMenu(0.5);
        int ones = 0;
        int twos = 0;
        // The draw is random, so it is repeated thirty times to let both outcomes turn up; the
        // checks after the loop ask for at least one of each where videos are offered.
        for (int i = 0; i < 30; ++i) {
            const int before = PrefKeys::UnLockKey.Get();
            // The trace keeps growing across draws, so only a rise from this count tells that the
            // current draw played a video.
            const std::size_t videos = TraceLines("video").size();
            ASSERT_TRUE(Press("btKeys"));
            ASSERT_TRUE(Press("btHand"));
            runtime.RunFor(ChannelSdk::videoSeconds() + 1.2);
            const int gained = PrefKeys::UnLockKey.Get() - before;
            const bool watched = TraceLines("video").size() > videos;
            EXPECT_EQ(gained, watched ? 2 : 1) << c.what << " #" << i;
            (gained == 2 ? twos : ones) += 1;
            EXPECT_FALSE(Shown("ShowRewardPanel")) << "the reveal closes the panel";
        }
        EXPECT_GT(ones, 0) << c.what;
        EXPECT_EQ(twos > 0, c.twoKeysSeen) << c.what;
    }
}

TEST_F(RewardPanelsTest, InTestModeTheVideoPromptGivesTwoKeysAtOnceAndKeysSaturate) {
    // One below the limit, a bonus of 2 would overflow an int. The total must stop at INT_MAX,
    // while the trace still reports the bonus as 2.
    PrefKeys::UnLockKey.Set(INT_MAX - 1);
    BootToMenu(0.5);
    ShowReward* keys = Keys();
    ASSERT_NE(keys, nullptr);
    keys->Open();
    EXPECT_FALSE(Shown("TKtips")) << "test mode offers no videos";
    keys->TKVideoOpendYes();
    EXPECT_EQ(PrefKeys::UnLockKey.Get(), INT_MAX);
    const auto rewards = TraceLines("reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_NE(rewards[0].find(R"("offer":"keys","bonus":2,"total":2147483647)"), std::string::npos)
        << rewards[0];
    keys->OpenReward();
    EXPECT_EQ(PrefKeys::UnLockKey.Get(), INT_MAX);
}

TEST_F(RewardPanelsTest, AClosedVideoForTwoKeysGrantsNothingAndLeavesThePanelOpen) {
    ChannelSdk::Configure("overseas");
    ChannelSdk::SetVideos(ChannelSdk::Videos::Close);
    BootToMenu(0.5);
    ASSERT_TRUE(Press("btKeys"));
    ASSERT_TRUE(Shown("TKtips"));
    ASSERT_TRUE(Press("btKeysYes"));
    runtime.RunFor(3.0);
    EXPECT_EQ(PrefKeys::UnLockKey.Get(), 0);
    EXPECT_TRUE(Shown("ShowRewardPanel"));
    ASSERT_TRUE(Press("btKeysNo"));
    EXPECT_EQ(PrefKeys::UnLockKey.Get(), 1);
}

TEST_F(RewardPanelsTest, TwoKeysWatchedAfterThePanelsMenuHasGoneAreStillThePlayers) {
    ChannelSdk::Configure("overseas");
    BootToMenu(0.5);
    ASSERT_TRUE(Press("btKeys"));
    ASSERT_TRUE(Press("btKeysYes"));
    // Taken before the scene loads, because the reference turns false once its object is
    // destroyed. That proves the keys below were granted with the asking panel already gone.
    const engine::Ref<ShowReward> asked = Keys();
    engine::SceneManager::LoadScene("Menu");
    runtime.RunFor(ChannelSdk::videoSeconds() + 0.5);
    ASSERT_FALSE(asked);
    EXPECT_EQ(PrefKeys::UnLockKey.Get(), 2);
    ASSERT_EQ(TraceLines("reward").size(), 1u);
    EXPECT_NE(TraceLines("reward")[0].find(R"("offer":"keys","bonus":2,"total":2)"),
              std::string::npos);
}
