/*
 * Drives the full-screen dialogs through the calls the game makes and reads back what the player
 * would see. Tests first write shared static state such as Config::Step, Config::RANK or a
 * preference, then open a panel and look its objects up by name for texts, badges and visibility.
 * Some results are due at once and others only after runtime.Frame(), so the order of state,
 * opening, frame and check is part of what is tested. Prefabs registered by a test outlast it,
 * because the registry belongs to the process.
 */
#include <functional>

#include "DialogFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "missions/Achievement.h"
#include "missions/LoadingMissionGui.h"
#include "missions/MissionsGui.h"
#include "missions/TrackTuto.h"

using engine::GameObject;

namespace {

// Same order as the shows table in the first test, which compares the two by index; a dialog added
// here needs its opener at the same place there, and the loops' count of 5 raised.
const char* const dialogRoots[] = {"PauseUI", "WinUI", "LostUI", "LoadingMission", "MissionsUI"};

}  // namespace

TEST_F(DialogTest, ContainerShowsExactlyOneDialogAndHidesTheHudMeanwhile) {
    // A data member cannot be captured by its plain name, so the lambdas copy this local pointer
    // instead.
    ManageDialog* d = dialogs;
    const std::function<void()> shows[] = {
        [d] { d->showPause(true); }, [d] { d->showWin(true); }, [d] { d->showLost(true); },
        [d] { d->showLoadingMission(true); }, [d] { d->showMissions(true); }};
    EXPECT_TRUE(drift->activeSelf()) << "the HUD shows from the start";
    EXPECT_FALSE(Shown("Canvas"));
    for (int i = 0; i < 5; ++i) {
        // Open over whatever was open before: only the new one stays.
        shows[i]();
        EXPECT_TRUE(Shown("Canvas"));
        EXPECT_FALSE(drift->activeSelf());
        // Nothing is closed between turns, so at i = 2 the win dialog is still open when the lost
        // dialog is asked for, and LostUI alone must be left showing.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(Shown(dialogRoots[j]), i == j) << dialogRoots[j];
    }
    // The loop ended with the mission list on top, so closing that one must leave no dialog open
    // and bring the HUD back.
    dialogs->showMissions(false);
    EXPECT_FALSE(Shown("Canvas"));
    EXPECT_TRUE(drift->activeSelf());
    // Reads each root's own flag, so a dialog left switched on beneath the hidden canvas would
    // still be noticed.
    for (const char* root : dialogRoots) EXPECT_FALSE(Object(root)->activeSelf()) << root;
}

TEST_F(DialogTest, ACelebrationThatCannotBeMadeDoesNotHoldTheCameraDrag) {
    // The cast gives the lambda the return type GameObject*; a bare nullptr would make it
    // std::nullptr_t. The null result plays the part of a celebration that fails to build.
    engine::Resources::RegisterPrefab("Achievement",
                                      [] { return static_cast<GameObject*>(nullptr); });
    dialogs->ShowAchievmentNow();
    // The flag must not stay set when there is no celebration that could later clear it. EXPECT,
    // unlike ASSERT, lets the test go on after a failure, so the real prefab is still put back
    // below.
    EXPECT_FALSE(dialogs->activeAchievement);
    // Content is registered once per process; later tests in it need the real celebration back.
    engine::Resources::RegisterPrefab("Achievement", Achievement::Build);
}

// Fills the current call with texts that differ between fields and languages, so a label that
// takes the wrong field or the wrong language fails its comparison. The state is set to loading
// before any test body opens the panel.
class LoadingPanelTest : public DialogTest {
protected:
    LoadingPanelTest() {
        call->Titre911 = "Speeding sports car";
        call->DefaultObjectif = "Stop the car";
        call->SecondObjectif = "Timeleft : <color=orange>01:30</color>";
        call->Message911 = "Cause : Speeding\nProfile : Drunk";
        call->Titre911CN = "超速跑车";
        call->DefaultObjectifCN = "拦下车辆";
        call->SecondObjectifCN = "剩余时间 : <color=orange>01:30</color>";
        call->Message911CN = "原因 : 超速\n描述 : 醉酒";
        Config::Step = Config::stepLoadingMission;
        Config::MissionStep = Config::mstepLoading;
    }
    LoadingMissionGui* panel() { return On<LoadingMissionGui>("LoadingMissionBox"); }
};

TEST_F(LoadingPanelTest, BriefingReadsAtOnceAndGoComesTheFrameAfter) {
    Config::RANK = 4100;
    runtime.Frame();
    panel()->showLoadingMission(true, 0);
    EXPECT_TRUE(Shown("UILoadingMission"));
    EXPECT_EQ(TextOf("NameMission"), "Speeding sports car");
    // The objective line joins the default and second objectives with " - ", while Message2 below
    // repeats the second one alone.
    EXPECT_EQ(TextOf("Objective"), "Stop the car - Timeleft : <color=orange>01:30</color>");
    EXPECT_EQ(TextOf("Message1"), "Cause : Speeding\nProfile : Drunk");
    EXPECT_EQ(TextOf("Message2"), "Timeleft : <color=orange>01:30</color>");
    EXPECT_EQ(TextOf("Reward"), "900");
    EXPECT_EQ(BadgeOf("BriefingRank"), 3);
    EXPECT_FALSE(Shown("BtGo"));
    EXPECT_TRUE(Shown("BtLoading"));
    EXPECT_FALSE(Press("BtLoading")) << "the stand-in does nothing";
    runtime.Frame();
    EXPECT_TRUE(Shown("BtGo"));
    EXPECT_FALSE(Shown("BtLoading"));
    EXPECT_FALSE(panel()->enabled()) << "nothing more to do until the next briefing";
}

TEST_F(LoadingPanelTest, BriefingInChinese) {
    // Set before the panel opens: the texts are expected in the language current at that moment,
    // and a switch while it is up is not covered.
    LocalizationManager::GetInstance().setLang("zh");
    panel()->showLoadingMission(true, 0);
    runtime.Frame();
    EXPECT_EQ(TextOf("NameMission"), "超速跑车");
    EXPECT_EQ(TextOf("Objective"), "拦下车辆 - 剩余时间 : <color=orange>01:30</color>");
    EXPECT_EQ(TextOf("Message1"), "原因 : 超速\n描述 : 醉酒");
    EXPECT_EQ(TextOf("RewardLabel"), "奖励");
}

TEST_F(LoadingPanelTest, SoundIsHeldWhileItIsUpAndTheMuteSettingComesBack) {
    // With muted false the pause must go on and then off again; with muted true it must still be
    // on after closing, so a close that simply resumed sound would fail the second turn.
    for (bool muted : {false, true}) {
        Config::muteAll = muted;
        // Brings the listener in line with the setting by hand, since the assignment above only
        // changes the stored value.
        engine::AudioListener::SetPause(muted);
        panel()->showLoadingMission(true, 0);
        EXPECT_TRUE(engine::AudioListener::pause());
        panel()->showLoadingMission(false, 0);
        EXPECT_EQ(engine::AudioListener::pause(), muted);
        EXPECT_FALSE(Shown("LoadingMission"));
    }
}

class MissionListTest : public DialogTest {
protected:
    MissionsGui* list() { return On<MissionsGui>("MissionsBox"); }
    // Lets a marker be compared with a badge without writing layout coordinates into the test. The
    // named object must exist and have a RectTransform, because both results are used unchecked.
    static engine::Vector2 ScreenAt(const char* name) {
        return engine::RectTransform::Find(Object(name))->position();
    }
};

TEST_F(MissionListTest, NextRankLineAndMarkerOverTheCurrentBadge) {
    struct Case {
        int rank;
        const char* line;
        const char* badge;
    };
    // Rank plus the amount shown gives the next threshold: -1 + 1 = 0, 0 + 2000 = 2000, 4100 +
    // 1900 = 6000, 23999 + 1 = 24000. A threshold itself belongs to the higher badge, as rank 0
    // already sits on Rank1.
    for (const Case& c : {Case{-1, "Next Rank in <color=orange>$1</color>", "Rank0"},
                          Case{0, "Next Rank in <color=orange>$2000</color>", "Rank1"},
                          Case{4100, "Next Rank in <color=orange>$1900</color>", "Rank3"},
                          Case{23999, "Next Rank in <color=orange>$1</color>", "Rank12"}}) {
        Config::RANK = c.rank;
        Config::Step = Config::stepShowMissions;
        list()->showMissions(true);
        EXPECT_TRUE(Shown("MissionsUI"));
        EXPECT_EQ(TextOf("NextRankText"), c.line);
        // The text is checked straight after opening, but the markers are checked only once a
        // frame has passed.
        runtime.Frame();
        EXPECT_EQ(ScreenAt("RankSelect"), ScreenAt(c.badge)) << c.rank;
        EXPECT_EQ(ScreenAt("RankEffect"), ScreenAt(c.badge)) << c.rank;
        // Closed on every turn so that the next rank is read by a fresh opening.
        list()->showMissions(false);
        EXPECT_FALSE(Shown("MissionsUI"));
    }
    for (int k = 0; k < 13; ++k) {
        const std::string name = "Rank" + std::to_string(k);
        EXPECT_EQ(BadgeOf(name.c_str()), k);
    }
}

TEST_F(MissionListTest, AnEntryDarkensTheScreenOnlyWhileTheListIsOpen) {
    static int fades = 0;
    // A static keeps its value when the test is repeated in one process, so the count starts again
    // here. Being static also lets the lambda below use it without a capture.
    fades = 0;
    engine::Resources::RegisterPrefab("Fade", [] {
        ++fades;
        return GameObject::Create("Fade");
    });
    list()->showMissions(true);
    // The step is overwritten after opening, so the entry can be pressed while the state says free
    // driving. Both presses must be accepted, yet only one fade may result.
    for (int step : {Config::stepInGameButNotReady, Config::stepShowMissions}) {
        Config::Step = step;
        ASSERT_TRUE(Press("ItemMission1"));
    }
    EXPECT_EQ(fades, 1);
}

class TrackTutoTest : public DialogTest {
protected:
    float Alpha() { return On<engine::Graphic>("HintText")->color().a; }
};

TEST_F(TrackTutoTest, ShowsOnTheFirstTwoVisitsFadingInAfterTwoSeconds) {
    runtime.Frame();
    ASSERT_NE(Object("TrackTuto"), nullptr);
    EXPECT_EQ(PrefKeys::tutorial.Get(), 1);
    // Running totals are 1.9 s (still clear), 2.1 s (partly faded in), 2.4 s (fully shown) and 8.1
    // s (gone), so each check sits just beside the moment it tests.
    RunSeconds(1.9f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    RunSeconds(0.2f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunSeconds(5.7f);
    EXPECT_EQ(Object("TrackTuto"), nullptr) << "gone eight seconds after it came";
}

TEST_F(TrackTutoTest, LaterVisitsGetNoHint) {
    // Two visits are already counted, so no hint may come and the counter must stay at 2 instead
    // of rising to 3.
    PrefKeys::tutorial.Set(2);
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Object("TrackTuto"), nullptr);
    EXPECT_EQ(PrefKeys::tutorial.Get(), 2);
}

TEST_F(TrackTutoTest, PauseOrTheMissionListRemovesItAtOnce) {
    runtime.Frame();
    Config::Step = Config::stepPause;
    // The first frame lets the hint see the new step, and the second leaves time for its removal
    // to take effect.
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Object("TrackTuto"), nullptr);
}
