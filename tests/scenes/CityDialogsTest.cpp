/*
 * Drives the city's dialogs through their own buttons and compares three views of the outcome: the
 * game state in Config, the widgets on screen and the trace lines. A press takes effect over the
 * following frames, so the tests run at least one frame before they read the step. The arrest test
 * goes from the first call through briefing, pause and loss to the abort; the others start from
 * free driving and must end there again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "missions/ArrestationMain.h"
#include "missions/ManageMission.h"
#include "missions/OneRMission.h"
#include "scenes/FreeFlightScene.h"
#include "tests/support/GameSession.h"
#include "world/CityGenerator.h"

using engine::GameObject;

// The city as the player gets it, headless, with the dialogs driven through their buttons.
class CityDialogsTest : public ::testing::Test, protected GameSession {
protected:
    CityDialogsTest() : GameSession(5) {}

    // Hides the base class's Boot, so the tests here share one boot time and one check that the
    // city was reached.
    void Boot() {
        GameSession::Boot(2.0);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "FreeFlight");
    }
    // Waits for the dispatcher's first call, accepts it and launches it from the briefing.
    void AcceptAndLaunchTheFirstCall() {
        // Waits at most 900 frames and stops as soon as the button shows. If no call comes, the
        // press below fails the test instead of the loop running on.
        for (int i = 0; i < 60 * 15 && !Shown("btAccept"); ++i) runtime.Frame();
        ASSERT_TRUE(Press("btAccept"));
        runtime.RunFor(1.1);
        ASSERT_TRUE(Shown("LoadingMission"));
        runtime.Frame();
        ASSERT_TRUE(Press("BtGo"));
        runtime.RunFor(0.1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
};

TEST_F(CityDialogsTest, PausedArrestKeepsItsClockThenLosesByTheClockAndCostsRank) {
    // Stored before the boot, so that the session starts from these values; the rank and coin
    // checks after the loss count from them.
    PrefKeys::rank.Set(5000);
    PrefKeys::coins.Set(1200);
    PrefKeys::muteall.Set(1);
    Boot();
    AcceptAndLaunchTheFirstCall();
    ASSERT_TRUE(Config::currentRMISSION);
    ASSERT_EQ(Config::currentRMISSION->Type, Config::MissionType::Arrest);
    EXPECT_TRUE(engine::AudioListener::pause()) << "a muted player stays muted after the briefing";
    ArrestationMain* arrest = ArrestationMain::Instance.get();
    ASSERT_NE(arrest, nullptr);

    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_TRUE(Shown("PauseUI"));
    // Read after the frame that entered the pause, so three more seconds must leave exactly this
    // value.
    const float clock = arrest->mytime;
    runtime.RunFor(3.0);
    EXPECT_FLOAT_EQ(arrest->mytime, clock) << "the mission clock stands while paused";
    ASSERT_TRUE(Press("PauseResume"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGame);
    // One frame after the resume is enough to show that the clock counts down again.
    EXPECT_LT(arrest->mytime, clock);
    EXPECT_TRUE(engine::AudioListener::pause());

    // Two seconds left: the clock runs out with the suspect still free.
    arrest->mytime = 2.0f;
    // About 0.9 seconds would be left on the clock after this run, so the loss is expected before
    // it reads zero.
    runtime.RunFor(1.1);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    runtime.RunFor(1.1);
    ASSERT_TRUE(Shown("LostUI"));
    const int reward = Config::currentRMISSION->EarnCoin;
    // A reward of 150 costs 150 * 7 / 10 = 105 points and leaves a rank of 4895. Multiplying
    // before dividing keeps the integer result exact for whole tens.
    const int points = reward * 7 / 10;  // arrest rewards are whole tens
    EXPECT_EQ(Config::RANK, 5000 - points);
    EXPECT_EQ(PrefKeys::rank.Get(), 5000 - points);
    EXPECT_EQ(Config::COINS, 1200) << "a loss never takes coins";
    EXPECT_EQ(TextOf("LostPoints"), "-" + std::to_string(points));
    EXPECT_FALSE(TextOf("LostReason").empty());

    ASSERT_TRUE(Press("LostAbort"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FALSE(Shown("LostUI"));

    const std::vector<std::string> losses = TraceLines("lose");
    ASSERT_EQ(losses.size(), 1u);
    // Mission and reward are searched as one joined piece, so their order in the trace line
    // matters as well as their values.
    EXPECT_NE(losses[0].find("\"mission\":" + std::to_string(Config::currentRMISSION->ID) +
                             ",\"reward\":" + std::to_string(reward)),
              std::string::npos)
        << losses[0];
    // One line for the one pause above: neither the briefing nor the loss dialog may count as a
    // pause.
    EXPECT_EQ(TraceLines("pause").size(), 1u);
    EXPECT_EQ(TraceLines("resume").size(), 1u);
}

TEST_F(CityDialogsTest, PauseWhileDrivingFreelyOffersRespawnAtTheNearestSpot) {
    Boot();
    GameObject* car = GameObject::Find("Player");
    ASSERT_NE(car, nullptr);
    // Kept from before the pause, because the respawn moves the car and the expected spot must be
    // worked out from where it stood.
    const engine::Vector3 away = car->transform()->position() + engine::Vector3(60.0f, 0.0f, 0.0f);
    car->transform()->SetPosition(away);
    runtime.Frame();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(Shown("CanvasDrift")) << "the HUD hides behind the dialog";
    ASSERT_TRUE(Press("PauseRespawn"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("PauseUI"));
    EXPECT_TRUE(Shown("CanvasDrift"));
    const std::vector<SpawnPose> spots =
        FreeFlightScene::SpawnSpots(city::CityGenerator::FreeFlight());
    // Uses the game's own choice of spot, so the test checks that the respawn goes by the car's
    // position at the pause, not how the nearest spot is found.
    const SpawnPose& nearest = spots[ManageMission::NearestSpawnSpot(spots, away)];
    EXPECT_LT(Utils::DistanceFast(car->transform()->position(), nearest.position), 1.0f);
}

// The pause dialog hides the drive controls, not the control layer: its pause button stays on
// screen and takes the game out of the pause again.
TEST_F(CityDialogsTest, PauseButtonKeepsDrawingWhilePausedAndResumes) {
    Boot();
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT"));
    runtime.Frame();
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_FALSE(Shown("AllControls"));
    runtime.Frame();
    // This second press needs the button to have been drawn again in a paused frame; the same
    // style that opened the dialog now closes it.
    ASSERT_TRUE(ui->PressGuiButtonByStyle("PauseBT")) << "no pause button drawn while paused";
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("AllControls"));
    EXPECT_FALSE(Shown("PauseUI"));
}

TEST_F(CityDialogsTest, MissionListOpensFromItsButtonAndTheHintMakesWay) {
    Boot();
    ASSERT_NE(GameObject::Find("TrackTuto"), nullptr) << "a first visit shows the hint";
    ASSERT_TRUE(ui->PressGuiButtonByStyle("MissionsBT"));
    runtime.Frame();
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepShowMissions);
    EXPECT_TRUE(Shown("MissionsUI"));
    EXPECT_EQ(TextOf("NextRankText"), "下一级需要<color=orange>1</color>")
        << "the test channel plays in Chinese; a new player needs one point";
    // Find returns inactive objects too, as the star test relies on, so null means that the hint
    // is gone and not just hidden.
    EXPECT_EQ(GameObject::Find("TrackTuto"), nullptr);
    ASSERT_TRUE(Press("MissionsClose"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FALSE(Shown("MissionsUI"));
    EXPECT_TRUE(Shown("CanvasDrift"));
}
