/*
 * Runs the dispatcher on simulated time and checks when calls are offered, which call comes next
 * and what an offer contains. Build takes the list of calls and the order of their IDs, RunFor
 * advances the clock, and Events returns the trace lines of one kind. The timing tests stop just
 * before and just after a moment to pin it down. Others call ChoosePredefinedMission or
 * InitMission directly, without waiting for the countdown. The order index lives in the
 * preferences and the current offer in Config, so both outlast a single step of a test.
 */
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "engine/prefs/PlayerPrefs.h"

using MissionType = Config::MissionType;

// On the test's clock the first call comes at 10 s and runs out at 27 s, the second comes at 37 s
// and is refused at about 39.2 s, and the third follows ten seconds after that.
TEST_F(DispatchTest, FirstCallComesAfterTenSecondsOfFreeDrivingAndEndsLikeARefusalWhenNotAnswered) {
    Build({Call(11, MissionType::GoA), Call(12, MissionType::GoA), Call(13, MissionType::GoA)},
          {11, 12, 13});
    RunFor(9.9f);
    EXPECT_TRUE(Events("call").empty());
    RunFor(0.2f);
    ASSERT_EQ(Events("call").size(), 1u);
    // The tolerance leaves room for the frame in which the countdown runs out.
    EXPECT_NEAR(TimeOf(Events("call")[0]), 10.0, 0.03);
    EXPECT_NE(Events("call")[0].find("\"index\":0,\"kind\":\"GoA\""), std::string::npos);
    ASSERT_TRUE(Config::currentRMISSION);
    EXPECT_EQ(Config::currentRMISSION->ID, 11);
    EXPECT_TRUE(panel->Instruction->activeSelf());

    // Let the first offer run out, refuse the second one.
    RunFor(17.1f);
    ASSERT_EQ(Events("timeout").size(), 1u);
    EXPECT_NEAR(TimeOf(Events("timeout")[0]) - TimeOf(Events("call")[0]), 17.0, 0.03);
    EXPECT_FALSE(Config::currentRMISSION);
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
    EXPECT_FALSE(panel->Instruction->activeSelf());
    RunFor(10.0f);
    ASSERT_EQ(Events("call").size(), 2u);
    EXPECT_NEAR(TimeOf(Events("call")[1]) - TimeOf(Events("timeout")[0]), 10.0, 0.03);
    // Waits for the answer buttons, which do not show at the moment the call arrives.
    RunFor(2.0f);
    ASSERT_TRUE(Press("btRefuse"));
    EXPECT_EQ(Events("refuse").size(), 1u);
    EXPECT_FALSE(Config::currentRMISSION);
    RunFor(10.1f);
    ASSERT_EQ(Events("call").size(), 3u);
    // The index counts from zero, so the third call has index 2, while the stored index already
    // points past it at 3.
    EXPECT_NE(Events("call")[2].find("\"index\":2"), std::string::npos);
    EXPECT_EQ(PrefKeys::currentmission.Get(), 3) << "the order index is stored as it advances";
}

TEST_F(DispatchTest, CountdownRunsOnlyWhileDrivingFreely) {
    Build({Call(11, MissionType::GoA)}, {11});
    runtime.Frame();
    // Three steps of 4 s make 12 s, more than the whole countdown, so a call would appear if any
    // of them counted in full.
    for (int step : {Config::stepPause, Config::stepShowMissions, Config::stepFinFailed}) {
        Config::Step = step;
        RunFor(4.0f);
    }
    Config::Step = Config::stepInGameButNotReady;
    // The right Step alone is not enough: a mission that is loading holds the countdown as well.
    Config::MissionStep = Config::mstepLoading;
    RunFor(4.0f);
    EXPECT_TRUE(Events("call").empty());
    Config::MissionStep = Config::mstepNone;
    // Stops a little short of ten seconds, leaving room for the single frame that already ran
    // before the blocked steps. The 0.2 s below then takes it past ten.
    RunFor(9.85f);
    EXPECT_TRUE(Events("call").empty());
    RunFor(0.2f);
    EXPECT_EQ(Events("call").size(), 1u) << "ten seconds counted in free driving only";
}

TEST_F(DispatchTest, AcceptedCallHandsOverAndTheNextOneComesThirtyFiveToFortyTwoSecondsAfterIt) {
    Build({Call(11, MissionType::GoA), Call(12, MissionType::GoA)}, {11, 12});
    RunFor(10.1f);
    EXPECT_FALSE(Press("btAccept")) << "the buttons show once the analysis is done";
    RunFor(2.0f);
    ASSERT_TRUE(Press("btAccept"));
    EXPECT_EQ(Events("accept").size(), 1u);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    EXPECT_FALSE(panel->FreeFlight->activeSelf());
    EXPECT_FALSE(panel->Instruction->activeSelf());
    // The wait is drawn from a range, so the test checks its limits here and later uses the drawn
    // value.
    EXPECT_GE(dispatcher->TimeBeforeMission, 35.0f);
    EXPECT_LE(dispatcher->TimeBeforeMission, 42.0f);
    EXPECT_FALSE(Press("btAccept")) << "an accepted call is not accepted twice";

    // Longer than the longest wait of 42 s, so a countdown that went on during the mission would
    // show up as a second call.
    RunFor(60.0f);
    EXPECT_EQ(Events("call").size(), 1u) << "no call while one is in progress";
    // Read after the 60 s and just before the abort, so it is the time that really remains once
    // free driving starts again.
    const float wait = dispatcher->TimeBeforeMission;
    manager->onClickAbortMission();
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
    RunFor(wait + 0.05f);
    ASSERT_EQ(Events("call").size(), 2u);
    EXPECT_NE(Events("call")[1].find("\"index\":1"), std::string::npos);
}

TEST_F(DispatchTest, CallOrderRestartsAtItsTopFromAnyStoredIndexOutsideIt) {
    // The order is the reverse of the list, so the IDs below show that the order decides and not
    // the place in the list.
    Build({Call(11, MissionType::GoA), Call(12, MissionType::GoA)}, {12, 11});
    runtime.Frame();
    struct Case {
        int stored;
        int expectedId;
        int storedAfter;
    };
    // With two entries, 0 and 1 are valid. The stored 2 is what remains after the last call, and
    // like 57 and -3 it starts again at the top, giving ID 12 and storing 1.
    for (const Case& c :
         {Case{0, 12, 1}, Case{1, 11, 2}, Case{2, 12, 1}, Case{57, 12, 1}, Case{-3, 12, 1}}) {
        PrefKeys::currentmission.Set(c.stored);
        const auto call = dispatcher->ChoosePredefinedMission();
        ASSERT_TRUE(call) << c.stored;
        EXPECT_EQ(call->ID, c.expectedId) << c.stored;
        EXPECT_EQ(PrefKeys::currentmission.Get(), c.storedAfter) << c.stored;
    }
}

TEST_F(DispatchTest, BadCallDataOffersNothingOrTheFirstCallAndSaysSo) {
    Build({Call(11, MissionType::GoA), Call(12, MissionType::GoA)}, {});
    // Four times the usual wait, yet the message is expected once: an empty order is not reported
    // over and over.
    RunFor(40.0f);
    EXPECT_TRUE(Events("call").empty());
    EXPECT_EQ(log.Count("call order is empty"), 1);

    // No call has this ID, so the first one in the list is taken instead of none.
    dispatcher->MissionOrderID = {99};
    const auto call = dispatcher->ChoosePredefinedMission();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->ID, 11);
    EXPECT_EQ(log.Count("Error, no mission ID"), 1);
}

TEST_F(DispatchTest, ArrestWithoutAnEligibleCarIsSkippedAndTheNextCallTriedFourSecondsLater) {
    Build({Call(1, MissionType::Arrest), Call(11, MissionType::GoA)}, {1, 11});
    // The countdown ends at 10 s with an arrest that finds no car. The retry comes at 14 s, just
    // inside the 4 s run below.
    RunFor(10.1f);
    EXPECT_TRUE(Events("call").empty());
    EXPECT_EQ(log.Count("Error, no arrest car founded"), 1);
    EXPECT_FALSE(Config::currentRMISSION);
    RunFor(4.0f);
    ASSERT_EQ(Events("call").size(), 1u);
    // Index 1 shows that the skipped arrest used up its place in the order.
    EXPECT_NE(Events("call")[0].find("\"index\":1,\"kind\":\"GoA\""), std::string::npos);
}

TEST_F(DispatchTest, GoalLimitFollowsTheDistanceAndIsWrittenInTheCurrentLanguageOnly) {
    Build({}, {});
    runtime.Frame();
    struct Case {
        float metres;
        const char* lang;
        float limit;
        const char* text;
    };
    // The limit does not simply grow with the distance: the near and the far case expect 20 s and
    // 240 s. The text gives minutes and whole seconds, so 48.2857 reads 00:48.
    for (const Case& c : {Case{1000, "en", 48.2857f, "Timeleft : <color=orange>00:48</color>"},
                          Case{100, "en", 20, "Timeleft : <color=orange>00:20</color>"},
                          Case{8000, "en", 240, "Timeleft : <color=orange>04:00</color>"},
                          Case{1000, "zh", 48.2857f, "剩余时间 : <color=orange>00:48</color>"}}) {
        PrefKeys::lang.Set(c.lang);
        auto call = Call(11, MissionType::GoA, 650);
        // Placed along one axis from the origin, so that the expected distance is simply the
        // number of metres.
        call->position = {0.0f, 0.0f, c.metres};
        // Both texts get the same marker, so the one that was not written can be recognised.
        call->SecondObjectif = call->SecondObjectifCN = "before";
        EXPECT_TRUE(dispatcher->InitMission(*call));
        EXPECT_NEAR(call->Timeleft, c.limit, 1e-3f) << c.metres;
        EXPECT_FLOAT_EQ(call->goalDistance, c.metres) << "the offer's trace line gives it";
        EXPECT_EQ(call->EarnCoin, 650);
        const bool chinese = std::string(c.lang) == "zh";
        EXPECT_EQ(chinese ? call->SecondObjectifCN : call->SecondObjectif, c.text);
        EXPECT_EQ(chinese ? call->SecondObjectif : call->SecondObjectifCN, "before")
            << "the other language keeps its text";
    }
}

TEST_F(DispatchTest, ArrestOfferPaysByProfileAndComposesTheMessageOfTheCurrentLanguage) {
    Build({}, {});
    runtime.Frame();
    // Names and rewards share the order of the profile enum, since its number indexes both. The
    // pay rises in groups of three: 800, 900, then 1000.
    const char* names[] = {"Calm",  "Quiet",   "Novice", "Excited",  "Normal",
                           "Drunk", "Violent", "Armed",  "Agressive"};
    const int rewards[] = {800, 800, 800, 900, 900, 900, 1000, 1000, 1000};
    bool seen[9] = {};
    // The profile is random, so many draws are made to let each of the nine turn up at least once,
    // which is checked after the loop.
    for (int draw = 0; draw < 60; ++draw) {
        auto call = Call(1, MissionType::Arrest);
        call->Message911CN = "untouched";
        dispatcher->InitMission(*call);
        const int profile = static_cast<int>(call->ArrestProfile);
        // These two stop the test before an unexpected profile could index outside the arrays.
        ASSERT_GE(profile, 0);
        ASSERT_LT(profile, 9);
        seen[profile] = true;
        EXPECT_EQ(call->EarnCoin, rewards[profile]) << names[profile];
        const std::string cause = dispatcher->ArrestCause[call->ArrestCauseIndex];
        EXPECT_EQ(call->Message911, "Cause : " + cause + "\nProfile : " + names[profile]);
        EXPECT_EQ(call->Message911CN, "untouched");
        // An arrest has a fixed limit of 90 s, unlike the goal missions, where it follows the
        // distance.
        EXPECT_EQ(call->SecondObjectif, "Timeleft : <color=orange>01:30</color>");
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; }));

    PrefKeys::lang.Set("zh");
    auto call = Call(1, MissionType::Arrest);
    call->ArrestProfile = Config::ProfileType::Calm;
    dispatcher->InitMission(*call);
    // The English message keeps the text it had before, as the Chinese one did in the loop.
    EXPECT_EQ(call->Message911, "Help!");
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(call->Message911CN.rfind("原因 : ", 0), 0u) << call->Message911CN;
    EXPECT_NE(call->Message911CN.find("\n描述 : "), std::string::npos);
}

TEST_F(DispatchTest, TestModeOffersTheDirectCallAtOnceAndReportsItsResultEightTenthsLater) {
    struct Case {
        bool win;
        int step;
        const char* explication;
    };
    // The winning case has to come first, because the call count at the end of the loop relies on
    // it.
    for (const Case& c :
         {Case{true, Config::stepWinMission, ""}, Case{false, Config::stepFinFailed, "DEBUG"}}) {
        // Removes the text of an earlier case, so that the win really shows an empty one.
        Config::failedExplication.clear();
        {
            engine::ConstructionScope scope;
            Build({Call(11, MissionType::GoA)}, {11});
            // The test-mode settings are made inside the scope that builds the dispatcher, so they
            // are in place before its first frame.
            dispatcher->IsDebug = true;
            dispatcher->DirectMission = Call(42, MissionType::Checkpoint, 321);
            dispatcher->DirectWin = c.win;
            dispatcher->DirectLose = !c.win;
        }
        runtime.Frame();
        ASSERT_TRUE(Config::currentRMISSION);
        EXPECT_EQ(Config::currentRMISSION->ID, 42);
        EXPECT_EQ(Config::currentRMISSION->EarnCoin, 321);
        // At 0.7 s nothing has happened yet, and at 0.85 s the result is there, which brackets the
        // 0.8 s.
        RunFor(0.7f);
        EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
        RunFor(0.15f);
        EXPECT_EQ(Config::Step, c.step);
        EXPECT_EQ(Config::failedExplication, c.explication);
        RunFor(30.0f);
        // The trace goes on through both cases, so the second one sees its own call and that of
        // the first. A countdown would have added more within the 30 s.
        EXPECT_EQ(Events("call").size(), c.win ? 1u : 2u) << "no countdown in test mode";
        // Clears the scene for the next Build, which would otherwise run beside the old dispatcher
        // and panels.
        for (engine::GameObject* root :
             {player, manager->gameObject(), dispatcher->gameObject(), panel->gameObject()})
            engine::Object::DestroyImmediate(root);
    }
}
