/*
 * Takes the mini-game through its whole course: menu view, stage, stage end, result, then home,
 * new game, skips and coming back from another scene. Buttons are clicked by name through MainUI,
 * frames move the time on, and outcomes are read from the manager singletons and the trace lines.
 * Progress is shared through DataMgr::GameStage, so a test that wants a later stage sets it before
 * Play. Many waits are chosen to fall just before or after a mark on the stage end's timeline, so
 * changing a delay in the game means changing them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "minigame/CameraController.h"
#include "minigame/CheckPointItem.h"
#include "minigame/SoundMgr.h"
#include "minigame/TransitionItem.h"
#include "tests/minigame/MiniGameFixture.h"
#include "tests/support/LogCapture.h"

using State = MainMgr::MAIN_STATE;

TEST_F(MiniGameTest, OpensOnTheMenuViewWithStageOneLaidOut) {
    Enter();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(MainMgr::Instance->CompareState(State::MENU));
    EXPECT_TRUE(Shown("MenuView"));
    EXPECT_FALSE(Shown("GameView"));
    EXPECT_NE(engine::SceneManager::GetSceneByName("Stage"), nullptr);
    EXPECT_EQ(stages().activeStage, 1);
    EXPECT_FALSE(player().player->isAlive) << "the knight waits at the start until Start";
    EXPECT_FALSE(player().useControl());
    EXPECT_EQ(TraceLines("mgState").size(), 1u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Parked in the air, he would hang over the grass behind the menu and drop once played.
TEST_F(MiniGameTest, TheKnightWaitsStandingWhereHeWillStandOncePlayed) {
    Enter();
    if (HasFatalFailure()) return;
    const float waiting = KnightAt().y;
    Click("Start");
    // Two seconds cover the fade and leave him time to fall, so a start height that was wrong
    // would show up as a difference in y.
    runtime.RunFor(2.0);
    ASSERT_TRUE(player().player->isAlive);
    EXPECT_NEAR(KnightAt().y, waiting, 0.03f);
}

TEST_F(MiniGameTest, SetStageLaysTheFirstPiecesEndToEndWithTheRoomAfterThem) {
    Enter();
    if (HasFatalFailure()) return;
    // The pieces are 30 units long. With n = 3 they stand at 0, 30 and 60, the room follows at 90,
    // and the camera may go as far right as 104.
    for (int n : {1, 3, 5}) {
        stages().Set_Stage(n);
        for (int i = 0; i < 5; ++i) {
            const bool shown = stages().stages[i]->activeSelf();
            EXPECT_EQ(shown, i < n) << "stage " << n << " piece " << i;
            if (shown) {
                EXPECT_FLOAT_EQ(stages().stages[i]->transform()->position().x, 30.0f * i);
            }
        }
        EXPECT_FLOAT_EQ(stages().DragonRoom->transform()->position().x, 30.0f * n);
        EXPECT_EQ(Dragon::Instance->eyeScale(), 1);
        EXPECT_FLOAT_EQ(CameraController::Instance->maxBounds.x, 30.0f * n + 14.0f);
    }
    EXPECT_EQ(TraceLines("mgStage").back().find("\"stage\":5") != std::string::npos, true);
    stages().Set_Stage(9);
    EXPECT_EQ(stages().activeStage, 5) << "a stage number past the course is the last stage";
}

TEST_F(MiniGameTest, StartPlaysStageOneAndNewGameStartsOverWithTheShortSword) {
    Play();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(player().player->isAlive);
    EXPECT_TRUE(player().useControl());
    EXPECT_TRUE(Shown("Controls"));
    EndStage();
    // The stage end hands control back after about 3.9 s, so at 4.5 s stage 2 is under way with
    // the sword one step longer.
    runtime.RunFor(4.5);
    ASSERT_EQ(stages().activeStage, 2);
    ASSERT_EQ(sword().length, 2);
    Click("NewGame");
    runtime.RunFor(1.0);
    // After NewGame the state is NONE and not MENU, although the menu view is what shows.
    EXPECT_TRUE(MainMgr::Instance->CompareState(State::NONE));
    EXPECT_TRUE(Shown("MenuView"));
    Click("Start");
    runtime.RunFor(1.0);
    EXPECT_EQ(stages().activeStage, 1);
    EXPECT_EQ(DataMgr::GameStage, 1);
    EXPECT_EQ(sword().length, 1);
    EXPECT_TRUE(DragonTriggerOf(1)->activaed) << "NewGame re-arms every stage end";
}

// The stage end's timeline from the moment the trigger fires.
TEST_F(MiniGameTest, StageEndSpeaksBurnsAndMovesOnBehindTheFade) {
    Play();
    if (HasFatalFailure()) return;
    engine::GameObject* fire = Dragon::Instance->dragon_Fire;
    EndStage();
    EXPECT_TRUE(stages().stage_Completed);
    EXPECT_FALSE(DragonTriggerOf(1)->activaed);
    // Each Wait measures from where the one before stopped, so the running sums are times since
    // EndStage: speech at 0.5 s, fire at 1.5, the next stage at 3.35, control at 3.9. If a
    // condition never comes true, Wait gives back about 3 s and the comparison fails.
    const double speaks = Wait([] { return Shown("DragonDialog"); }, 3.0);
    EXPECT_NEAR(speaks, 0.5, 0.02);
    EXPECT_FALSE(player().useControl());
    const double burns = speaks + Wait([fire] { return fire->activeSelf(); }, 3.0);
    EXPECT_NEAR(burns, 1.5, 0.02);
    EXPECT_FALSE(Shown("DragonDialog"));
    const double middle = burns + Wait([this] { return stages().activeStage == 2; }, 3.0);
    EXPECT_NEAR(middle, 3.35, 0.02);
    EXPECT_FALSE(fire->activeSelf());
    // The sword grows at the same moment as the stage changes, while the screen is still dark.
    EXPECT_EQ(sword().length, 2);
    EXPECT_FALSE(player().useControl()) << "no control while the fade is still black";
    const double controls = middle + Wait([this] { return player().useControl(); }, 3.0);
    EXPECT_NEAR(controls, 3.9, 0.02);
    EXPECT_FALSE(stages().stage_Completed);
    EXPECT_EQ(TraceLines("mgStageEnd").size(), 1u);
}

TEST_F(MiniGameTest, LastStageEndsInTheResultOnce) {
    DataMgr::GameStage = 5;
    Play();
    if (HasFatalFailure()) return;
    EndStage();
    // On the last stage the result state arrives at 1.5 s, the mark at which an earlier stage
    // would start the fire.
    const double over = Wait([] { return MainMgr::Instance->CompareState(State::RESULT); }, 3.0);
    EXPECT_NEAR(over, 1.5, 0.02);
    EXPECT_FALSE(stages().stage_Completed);
    EXPECT_GT(CameraController::Instance->shake_Duration, 0.0f);
    // A second call while the result is pending must be ignored; if it were not, the trace would
    // hold a fourth mgState line.
    MainMgr::Instance->Game_Over();
    const double result = over + Wait([] { return Shown("Result"); }, 3.0);
    EXPECT_NEAR(result, 2.85, 0.02);
    EXPECT_EQ(TraceLines("mgState").size(), 3u) << "MENU, GAME and one RESULT";
    EXPECT_EQ(stages().activeStage, 5) << "the last stage does not move on";
    // The sword swinging on into another stage's end behind the result.
    ASSERT_TRUE(DragonTriggerOf(4)->activaed);
    // This trigger is still armed, so being armed is not enough: with the game in its result
    // state, it must not begin another stage end.
    DragonTriggerOf(4)->OnTriggerEnter2D(*player().player->collider);
    EXPECT_FALSE(stages().stage_Completed);
    EXPECT_EQ(TraceLines("mgStageEnd").size(), 1u);
}

// Home and then Start after the result plays the last stage again, and it ends again: its
// stage end is armed once more, while the stages already passed stay disarmed.
TEST_F(MiniGameTest, TheLastStagePlayedAgainAfterTheResultCanEndAgain) {
    DataMgr::GameStage = 5;
    Play();
    if (HasFatalFailure()) return;
    // The test jumped straight to stage 5, so the trigger of stage 4 is disarmed by hand to look
    // like a stage already passed.
    DragonTriggerOf(4)->activaed = false;
    EndStage();
    // The result panel shows about 2.85 s after the stage end begins, so 3.5 s is past it.
    runtime.RunFor(3.5);
    ASSERT_TRUE(Shown("Result"));
    MainUI::Instance->Button_Clicked("Home");
    runtime.RunFor(1.0);
    Click("Start");
    runtime.RunFor(1.0);
    EXPECT_TRUE(DragonTriggerOf(5)->activaed);
    // Start after Home arms only the stage about to be played, unlike NewGame, which arms them
    // all.
    EXPECT_FALSE(DragonTriggerOf(4)->activaed);
    EndStage();
    runtime.RunFor(3.5);
    EXPECT_TRUE(Shown("Result"));
}

// Leaving during a stage end stops it where it is: nothing respawns the knight behind the
// menu, and the stage does not move on.
TEST_F(MiniGameTest, HomeOrNewGameDuringAStageEndStopsIt) {
    for (const char* button : {"Home", "NewGame"}) {
        SCOPED_TRACE(button);
        Play();
        if (HasFatalFailure()) return;
        EndStage();
        // Two seconds in, the fire has started at 1.5 s and the move to stage 2 at 3.35 s is still
        // to come, so the button interrupts the sequence in its middle.
        runtime.RunFor(2.0);
        Click(button);
        // Four more seconds run past every later mark of the timeline, so a step that was still
        // scheduled would have shown itself.
        runtime.RunFor(4.0);
        EXPECT_FALSE(stages().stage_Completed);
        EXPECT_EQ(stages().activeStage, 1);
        EXPECT_EQ(sword().length, 1);
        EXPECT_FALSE(player().useControl());
        EXPECT_FALSE(player().player->isAlive);
        EXPECT_FALSE(Dragon::Instance->dragon_Fire->activeSelf());
        // The scene is loaded anew so that the second button does not start from what the first
        // one left behind.
        engine::SceneManager::LoadScene("Main");
        runtime.RunFor(0.5);
    }
}

TEST_F(MiniGameTest, CheckpointMovesWaitForTheStageEndAndTheFade) {
    Play();
    if (HasFatalFailure()) return;
    // He is put well away from the start, so a move to a checkpoint would be plain in his x.
    player().player->transform()->SetPosition({10.0f, 1.0f, 0.0f});
    runtime.RunFor(0.5);
    EndStage();
    const engine::Vector3 before = KnightAt();
    // All three ways to move him are tried during the stage end: the reset, the offer and the skip
    // itself. None may act, and the skip may not even leave a trace line.
    Click("Reset");
    Click("Transfer");
    EXPECT_EQ(MainUI::Instance->popup(), MainUI::MAIN_POPUP::NONE) << "no offer during a stage end";
    stages().Next_CheckPoint();
    runtime.RunFor(1.0);
    EXPECT_NEAR(KnightAt().x, before.x, 0.05f);
    EXPECT_TRUE(TraceLines("mgSkip").empty());
    // Together with the second before, this makes 5 s, past the 3.9 s at which the stage end is
    // over.
    runtime.RunFor(4.0);
    ASSERT_FALSE(stages().stage_Completed);
    player().player->transform()->SetPosition({10.0f, 1.0f, 0.0f});
    runtime.RunFor(0.5);
    // No frame runs between the two clicks, so the offer opens on top of a reset just asked for.
    // Cancelling the offer must not cancel the reset, which still takes him to the start.
    Click("Reset");
    Click("Transfer");
    EXPECT_EQ(MainUI::Instance->popup(), MainUI::MAIN_POPUP::TRANSFER);
    Click("TransferCancel");
    runtime.RunFor(1.0);
    EXPECT_NEAR(KnightAt().x, player().checkPoint_Start->Position().x, 0.01f);
}

// Where the skip sends the knight: the next checkpoint when there is one in play, else above
// the dragon.
TEST_F(MiniGameTest, SkipGoesToTheNextLiveCheckpointOrAboveTheDragon) {
    struct Case {
        const char* name;
        int stage;
        int reached;  // -1: none
        bool toDragon;
    };
    // With checkpoint 0 reached on stage 3, the next one is index 1 and its piece is laid out.
    // With index 2 reached on stage 3, or 0 on stage 1, the next piece is not in play, so he goes
    // to the dragon. None reached also means the dragon, not the first checkpoint.
    const Case cases[] = {{"none reached", 3, -1, true},
                          {"middle", 3, 0, false},
                          {"last of the stage", 3, 2, true},
                          {"next piece not laid out", 1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataMgr::GameStage = c.stage;
        Play();
        if (HasFatalFailure()) return;
        player().checkPoint_Curr = c.reached >= 0 ? stages().checkPoints[c.reached] : nullptr;
        stages().Next_CheckPoint();
        runtime.RunFor(1.0);
        const engine::Vector3 dragon = Dragon::Instance->transform()->position();
        const engine::Vector3 expected =
            c.toDragon ? dragon + engine::Vector3(0, 6, 0)
                       : stages().checkPoints[c.reached + 1]->Position();
        // Only x is compared, since above the dragon he starts 6 units up and need not stay at
        // that height.
        EXPECT_NEAR(KnightAt().x, expected.x, 0.01f);
        const std::string skip = TraceLines("mgSkip").back();
        EXPECT_NE(skip.find(c.toDragon ? "\"dragon\"" : "\"checkpoint\""), std::string::npos);
    }
}

TEST_F(MiniGameTest, TheSkipOfferPaysWithTheNextCheckpoint) {
    DataMgr::GameStage = 2;
    Play();
    if (HasFatalFailure()) return;
    Click("Transfer");
    EXPECT_EQ(MainUI::Instance->popup(), MainUI::MAIN_POPUP::TRANSFER);
    Click("TransferCancel");
    EXPECT_EQ(MainUI::Instance->popup(), MainUI::MAIN_POPUP::NONE);
    runtime.RunFor(0.5);
    // The reached checkpoint is written directly, so the next one is index 1, which stage 2 has in
    // play.
    player().checkPoint_Curr = stages().checkPoints[0];
    Click("Transfer");
    Click("TransferReward");
    runtime.RunFor(1.0);
    EXPECT_EQ(MainUI::Instance->popup(), MainUI::MAIN_POPUP::NONE);
    EXPECT_NEAR(KnightAt().x, stages().checkPoints[1]->Position().x, 0.01f);
    // One video line for both offers shows that the cancelled one did not play any.
    ASSERT_EQ(TraceLines("video").size(), 1u);
    EXPECT_NE(TraceLines("video")[0].find("\"mgskip\""), std::string::npos);
}

// Coming back to the mini-game within one run keeps the stage, with a sword that can pass it,
// and managers of the new visit that live.
TEST_F(MiniGameTest, ReenteringKeepsTheStageAndASwordToMatch) {
    Play();
    if (HasFatalFailure()) return;
    EndStage();
    runtime.RunFor(4.5);
    ASSERT_EQ(DataMgr::GameStage, 2);
    engine::SceneManager::LoadScene("Menu");
    runtime.RunFor(0.2);
    engine::SceneManager::LoadScene("Main");
    runtime.RunFor(0.5);
    // The singletons of the first visit went away with their scene, so these must have been set
    // again; the checks below dereference them.
    ASSERT_TRUE(MainMgr::Instance && SoundMgr::Instance && CameraController::Instance);
    ASSERT_TRUE(PlayerController::Instance && Dragon::Instance);
    EXPECT_EQ(stages().activeStage, 2);
    // The sword is built again with the scene, and its length has to come from the kept stage
    // number, not from the old object.
    EXPECT_EQ(sword().length, 2);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MainMgr>().size(), 1u);
}

TEST_F(MiniGameTest, ASecondManagerInTheSceneRemovesItself) {
    Enter();
    if (HasFatalFailure()) return;
    engine::GameObject::Create("Second")->AddComponent<MainMgr>();
    engine::GameObject::Create("Second")->AddComponent<SoundMgr>();
    engine::GameObject::Create("Second")->AddComponent<CameraController>();
    // The removal is given one frame to take effect before the objects are counted.
    runtime.Frame();
    // The three extra objects share one name, so a single failed lookup proves that all of them
    // are gone.
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(MainMgr::Instance->gameObject()->name(), "MainMgr");
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MainMgr>().size(), 1u);
}

TEST_F(MiniGameTest, AStoredUnlockLevelOutsideTheStagesIsReadAsTheNearestStage) {
    struct Case {
        int stored;
        int read;
    };
    for (const Case c : {Case{99, 5}, Case{-3, 1}, Case{3, 3}}) {
        engine::PlayerPrefs::SetInt("UnlockLevel", c.stored);
        // A fresh capture for each row lets the count start from 0 again.
        LogCapture log;
        EXPECT_EQ(DataMgr::UnlockLevel(), c.read) << c.stored;
        // The second read is deliberate: it must return the same stage, yet the log may mention
        // the value just once for both reads.
        EXPECT_EQ(DataMgr::UnlockLevel(), c.read) << c.stored;
        EXPECT_EQ(log.Count("UnlockLevel"), c.stored == c.read ? 0 : 1) << c.stored;
    }
    // The stored value is 3 from the last row, so 4 raises it, and beginning stage 2 afterwards
    // must not lower it.
    DataMgr::StageBegun(4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockLevel"), 4);
    DataMgr::StageBegun(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockLevel"), 4) << "the highest stage begun stays";
}

TEST_F(MiniGameTest, TheTutorialFlagIsItsOwnKey) {
    EXPECT_TRUE(DataMgr::Tutorial()) << "1 when never stored";
    DataMgr::SetTutorial(false);
    // The default of 1 is passed here, so reading 0 proves that the flag was really written under
    // this key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Tutorial", 1), 0);
    // Keys are case-sensitive, so the lower-case name would be a separate entry and must stay
    // unwritten.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("tutorial"));
}
