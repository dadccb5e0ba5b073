/*
 * Plays the booted game from the dispatcher's offer through accept, briefing and Go to a win, a
 * loss, a retry or an abort, then checks that the city is as it was. Progress is read from the
 * shared Config state, from the trace and from the suspect's own status. Boot() resets the process
 * state but keeps the save, so preferences meant for a run have to be set before it. A suspect is
 * an ordinary traffic car that is marked for the mission and released afterwards.
 */
#include <gtest/gtest.h>

#include "CityDispatchFixture.h"
#include "missions/PauseGui.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/GyroManage.h"

using Status = Config::ArrestStatusType;

TEST_F(CityDispatchTest, UnansweredCallsComeOnTheClockAndTheOrderGoesOnAfterARestart) {
    Boot();
    const double start = engine::Time::unscaledTimeAsDouble();
    RunFor(100.0);
    const auto calls = TraceLines("call");
    const auto timeouts = TraceLines("timeout");
    // Calls fall at 10, 37, 64 and 91 s and timeouts at 27, 54 and 81 s; the fourth offer would
    // end at 108 s, outside the 100 s run.
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_EQ(timeouts.size(), 3u);
    for (std::size_t k = 0; k < calls.size(); ++k) {
        // 10 s to the first call; each offer lasts 17 s and the next comes 10 s after it.
        EXPECT_NEAR(TimeOf(calls[k]) - start, 10.0 + 27.0 * k, 0.05) << calls[k];
        EXPECT_NE(calls[k].find("\"index\":" + std::to_string(k) + ","), std::string::npos);
        if (k < timeouts.size()) {
            EXPECT_NEAR(TimeOf(timeouts[k]) - TimeOf(calls[k]), 17.0, 0.05);
        }
    }
    EXPECT_TRUE(TraceLines("accept").empty());
    // Already 4 while the fourth offer is still open, so the order moves on when a call is made
    // and not when it is answered.
    EXPECT_EQ(PrefKeys::currentmission.Get(), 4);

    Boot();
    RunFor(10.1);
    const auto after = TraceLines("call");
    // The trace carries on over the second boot: four earlier calls plus the one that comes 10 s
    // after the restart.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_NE(after.back().find("\"index\":4,"), std::string::npos) << after.back();
}

TEST_F(CityDispatchTest, AcceptedArrestRunsFromTheBriefingToTheWinAndBackToFreeDriving) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Dispatcher()->offering(); }, 11.0));
    TrafficCar* suspect = Suspect();
    ASSERT_TRUE(suspect);
    EXPECT_EQ(suspect->GetArrestStatus(), Status::Wait);
    EXPECT_TRUE(suspect->ArrestBeacon->activeSelf());
    // The accept button stays hidden during the 1.9 s analysis that opens an offer, hence the
    // wait.
    ASSERT_TRUE(RunUntil([] { return Shown("btAccept"); }, 3.0));
    ASSERT_TRUE(Press("btAccept"));
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(PausedCars(), static_cast<int>(Traffic().size())) << "the traffic stops on accept";
    EXPECT_TRUE(Object("Fade"));

    Go();
    EXPECT_TRUE(Object("M5-prefab"));
    EXPECT_EQ(PausedCars(), 0) << "the chase starts with the traffic moving again";
    EXPECT_EQ(TraceLines("launch").size(), 1u);
    DriveUpToTheSuspect(40.0f);
    // The suspect only waits until the player comes near; 40 m behind it is close enough to make
    // it flee.
    EXPECT_EQ(suspect->GetArrestStatus(), Status::Run);
    EXPECT_TRUE(Object("Player")->GetComponent<GyroManage>()->isActive);

    const int reward = Config::currentRMISSION->EarnCoin;
    RamUntilArrested();
    RunFor(0.85);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    ASSERT_TRUE(RunUntil([] { return Shown("WinContinue"); }, 2.0));
    RunFor(0.2);
    // The save started fresh, so the reward is the whole balance.
    EXPECT_EQ(Config::COINS, reward);
    ASSERT_TRUE(Press("WinContinue"));
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_FALSE(Object("M5-prefab"));
    // The pointer taken during the offer is still good here, because the suspect goes back to
    // plain traffic instead of being removed with the mission prefab.
    EXPECT_EQ(suspect->GetArrestStatus(), Status::None);
    EXPECT_FALSE(suspect->ArrestBeacon->activeSelf());
    EXPECT_EQ(PausedCars(), 0);
    EXPECT_FALSE(Object("Player")->GetComponent<GyroManage>()->isActive);
    // After a mission the next call is 35 to 42 s away, against 10 s after an unanswered offer.
    EXPECT_GE(Dispatcher()->TimeBeforeMission, 35.0f);
    EXPECT_LE(Dispatcher()->TimeBeforeMission, 42.0f);
}

TEST_F(CityDispatchTest, RetryAfterALostArrestMarksTheSuspectAgainAndCanBeWon) {
    Boot();
    AcceptAndGo();
    TrafficCar* suspect = Suspect();
    ASSERT_TRUE(suspect);
    DriveUpToTheSuspect(40.0f);
    ASSERT_EQ(suspect->GetArrestStatus(), Status::Run);
    // Forces the loss: with mytime at 1.2 the arrest fails within the next 0.3 s, so the full time
    // need not be played.
    ArrestationMain::Instance->mytime = 1.2f;
    RunFor(0.3);
    ASSERT_EQ(Config::Step, Config::stepFinFailed);
    ASSERT_TRUE(RunUntil([] { return Shown("LostRetry"); }, 2.0));
    ASSERT_TRUE(Press("LostRetry"));
    // Retry leads back to the briefing without a new offer, which is why Go() alone follows and
    // not AcceptAndGo().
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    ASSERT_TRUE(Suspect());
    EXPECT_EQ(Suspect(), suspect) << "the same car, still out in traffic, is the suspect again";
    EXPECT_EQ(Suspect()->GetArrestStatus(), Status::Wait);
    EXPECT_TRUE(Suspect()->ArrestBeacon->activeSelf());

    Go();
    // The retried suspect is back at Wait, so the car has to approach it again before ramming.
    DriveUpToTheSuspect(40.0f);
    EXPECT_EQ(Suspect()->GetArrestStatus(), Status::Run);
    RamUntilArrested();
    RunFor(0.85);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(CityDispatchTest, AbortFromThePauseDialogReleasesTheSuspectAndTheTraffic) {
    Boot();
    AcceptAndGo();
    TrafficCar* suspect = Suspect();
    DriveUpToTheSuspect(40.0f);
    ASSERT_EQ(suspect->GetArrestStatus(), Status::Run);
    PauseGui* pause = PauseDialog();
    ASSERT_TRUE(pause);
    pause->askForPause();
    ASSERT_EQ(Config::Step, Config::stepPause);
    // Despite its name this handler aborts the mission, as the abort event below shows;
    // onClick_RetryingMission is the one that replays it.
    pause->onClick_Retry();
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(suspect->GetArrestStatus(), Status::None);
    EXPECT_FALSE(suspect->ArrestBeacon->activeSelf());
    EXPECT_EQ(PausedCars(), 0);
    EXPECT_FALSE(Object("M5-prefab"));
    EXPECT_EQ(TraceLines("abort").size(), 1u);
    // Another second of play shows that nothing delayed brings the mission back.
    RunFor(1.0);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "free driving, not the mission";
}

TEST_F(CityDispatchTest, CallSettingsHoldDuringTheMissionAndAreUndoneByRetryAndAbort) {
    struct Case {
        int orderIndex;
        int id;
        float cap;  // km/h during the mission, 0 = the car's own
        bool traffic;
    };
    // Order index 9 leads to call 41, which caps the speed at 100 and keeps the traffic; index 3
    // leads to call 21, which keeps the car's own cap and hides the traffic.
    for (const Case& c : {Case{9, 41, 100.0f, true}, Case{3, 21, 0.0f, false}}) {
        // Wipes what the previous case saved. Language and order index must be written after this
        // and before Boot(), which starts from the save.
        engine::PlayerPrefs::DeleteAll();
        PrefKeys::lang.Set("en");
        PrefKeys::currentmission.Set(c.orderIndex);
        Boot();
        // Read before the mission can change it, as the value that retry and abort have to
        // restore.
        const float ownCap = PlayerPhysics()->GetMaxspeed();
        AcceptAndGo();
        ASSERT_EQ(Config::currentRMISSION->ID, c.id);
        const float during = c.cap != 0.0f ? c.cap : ownCap;
        EXPECT_FLOAT_EQ(PlayerPhysics()->GetMaxspeed(), during) << c.id;
        EXPECT_EQ(Shown("TrafficCarsContainer"), c.traffic) << c.id;

        PauseDialog()->askForPause();
        PauseDialog()->onClick_RetryingMission();
        // The settings are undone as soon as retry is pressed and come back only with the next Go,
        // so the briefing runs without them.
        EXPECT_FLOAT_EQ(PlayerPhysics()->GetMaxspeed(), ownCap) << c.id;
        EXPECT_TRUE(Shown("TrafficCarsContainer")) << c.id;
        Go();
        EXPECT_FLOAT_EQ(PlayerPhysics()->GetMaxspeed(), during) << c.id;

        PauseDialog()->askForPause();
        PauseDialog()->onClick_Retry();
        EXPECT_FLOAT_EQ(PlayerPhysics()->GetMaxspeed(), ownCap) << c.id;
        EXPECT_TRUE(Shown("TrafficCarsContainer")) << c.id;
        EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    }
}

TEST_F(CityDispatchTest, AbortBeforeTheBriefingOpensCancelsIt) {
    Boot();
    // 14 s covers the 10 s to the first call and the 1.9 s analysis.
    ASSERT_TRUE(RunUntil([] { return Shown("btAccept"); }, 14.0));
    const engine::Vector3 at = Object("Player")->transform()->position();
    ASSERT_TRUE(Press("btAccept"));
    // Half a second after accepting, the briefing has not opened yet; the longer run after the
    // abort gives one still pending time to appear.
    RunFor(0.5);
    Manager()->onClickAbortMission();
    RunFor(1.5);
    EXPECT_FALSE(Shown("BtGo"));
    EXPECT_FALSE(Shown("UILoadingMission"));
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_LT(engine::Vector3::Distance(Object("Player")->transform()->position(), at), 1.0f)
        << "the car is back where the call was accepted";
    EXPECT_EQ(PausedCars(), 0);
}

TEST_F(CityDispatchTest, PauseDialogRetryWithNoCallToReplayOnlyResumes) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Shown("btRefuse"); }, 14.0));
    ASSERT_TRUE(Press("btRefuse"));
    // Refusing clears the current call, which leaves the retry below nothing to replay.
    ASSERT_FALSE(Config::currentRMISSION);
    PauseDialog()->askForPause();
    PauseDialog()->onClick_RetryingMission();
    RunFor(0.5);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(TraceLines("retry").empty());
}
