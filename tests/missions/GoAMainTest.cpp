/*
 * Plays drive-to-goal missions to their end and checks which of arrival and clock decides the
 * result, along with the panel, the bonus time and a finish that has lost its controller. Each
 * test launches through the mission lifecycle, moves the car with Place, steps frames, and then
 * reads Config::Step and the traced events. The goal pointer belongs to the latest launch, so it
 * must be fetched again after each one and not used once that mission object is destroyed.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "missions/EndMission.h"
#include "missions/GoAMain.h"
#include "services/Constant.h"

using MissionType = Config::MissionType;

// A drive-to-goal call with its goal 100 m north: M1 ends in the goal's volume, M10 by distance.
class GoalTest : public MissionTest {
protected:
    // Can be called again within a test: Launch gives up the running attempt first, and the new
    // controller is then taken from Instance. A failed ASSERT here returns from this helper only,
    // not from the calling test.
    void LaunchGoal(int prefab, float timeleft = 60.0f) {
        Launch(MissionType::GoA, prefab, timeleft);
        goal = GoAMain::Instance.get();
        ASSERT_TRUE(goal);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }

    GoAMain* goal = nullptr;
};

TEST_F(GoalTest, TheVolumeWinsAfterItsDelayUnlessTheClockRunsOutFirst) {
    struct Case {
        float leftAtEntry;  // s
        int step;
        const char* report;
    };
    // The finish comes 0.8 s after entry; the clock loses below 1 s, so 1.8 s is the least.
    for (const Case& c : {Case{1.7f, Config::stepFinFailed, "lost:time"},
                          Case{1.9f, Config::stepWinMission, "won:goal"}}) {
        LaunchGoal(1);
        // The trace still holds the lines of the earlier turn, so both counts are taken after
        // launching and only what follows is compared.
        const std::size_t reports = Events("report").size(), entries = Events("goal").size();
        // After the 0.8 s delay, 1.7 s leaves 0.9 s, already below the 1 s limit and so a loss,
        // while 1.9 s leaves 1.1 s and wins.
        goal->mytime = c.leftAtEntry;
        Place({0.0f, 0.0f, goalNorth});
        RunFor(1.5f);
        EXPECT_EQ(Config::Step, c.step) << c.leftAtEntry;
        EXPECT_EQ(Reports(reports), std::vector<std::string>{c.report}) << c.leftAtEntry;
        EXPECT_EQ(Events("goal").size(), entries + 1) << "entry is traced once, " << c.leftAtEntry;
    }
}

TEST_F(GoalTest, ArrivalByDistanceInTheFrameTheClockRunsOutIsOneLoss) {
    LaunchGoal(10);
    ASSERT_TRUE(goal->EndWithDistance);
    Place({0.0f, 0.0f, goalNorth - 10.0f});
    // With 0.02 s frames this is 1.01 s, so the very next frame takes the clock to 0.99 s while
    // the car is already within reach of the goal. The full second run afterwards gives a second
    // report time to appear.
    goal->mytime = 1.0f + 0.5f * frame;
    RunFor(1.0f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Reports(), std::vector<std::string>{"lost:time"}) << "no win after the loss";

    // In time, arrival alone wins at once.
    LaunchGoal(10);
    Place({0.0f, 0.0f, goalNorth - 25.0f});
    RunFor(0.1f);
    EXPECT_EQ(Config::Step, Config::stepInGame) << "25 m is not there yet";
    Place({0.0f, 0.0f, goalNorth - 19.0f});
    // One frame is enough here, since arrival by distance has no delay like that of the volume.
    runtime.Frame();
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

TEST_F(GoalTest, PanelShowsTheGroundDistanceInItsOwnMetresAndTheLightsGoOnUntilTheEnd) {
    LaunchGoal(1);
    EXPECT_TRUE(lights->isActive) << "lights and siren forced on";
    EXPECT_EQ(TextOf(goal->GoaDistance.get()), "56m") << "100 m / 1.8";
    // The ground distance is 180 m, and 180 / 1.8 = 100. Counting the 30 m of height would give
    // about 182.5 m and show 101.
    Place({0.0f, 30.0f, goalNorth - 180.0f});
    runtime.Frame();
    EXPECT_EQ(TextOf(goal->GoaDistance.get()), "100m") << "height does not count";
    EXPECT_EQ(TextOf(goal->GoaObjectif.get()), "Go!");
    Place({0.0f, 0.0f, goalNorth});
    RunFor(1.0f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_FALSE(goal->GoaUI->activeSelf());
    EXPECT_FALSE(lights->isActive);
}

TEST_F(GoalTest, EachWatchedVideoAddsNinetySecondsAndIsTracedAsAReward) {
    LaunchGoal(1);
    auto* channel = engine::GameObject::Create("Constant")->AddComponent<Constant>();
    const float before = goal->mytime;
    goal->GetTime();
    goal->GetTime();
    EXPECT_FLOAT_EQ(goal->mytime, before + 180.0f);
    ASSERT_EQ(Events("reward").size(), 2u);
    // The closing brace is part of the search, so the bonus must be exactly 90 and the last field;
    // 900 would not match.
    EXPECT_NE(Events("reward")[0].find("\"offer\":\"time\",\"bonus\":90}"), std::string::npos)
        << Events("reward")[0];
    // The reward channel outlives the mission object, so the event is raised with the mission's
    // listener gone.
    engine::Object::DestroyImmediate(engine::GameObject::Find("M1-prefab"));
    channel->InvokeRewardEvent();
    EXPECT_EQ(Events("reward").size(), 2u) << "a video after the mission grants nothing";
}

TEST_F(GoalTest, AFinishWithoutItsControllerIsLoggedAndDoesNothing) {
    LaunchGoal(1);
    // Removes the controller alone and leaves the goal volume standing, so FIN can be called
    // directly without driving in or waiting out the delay.
    engine::Object::DestroyImmediate(goal);
    auto* volume = engine::GameObject::FindObjectOfType<EndMission>();
    ASSERT_TRUE(volume);
    volume->FIN();
    EXPECT_EQ(log.Count("no GoAMain"), 1);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}
