/*
 * Checks a ring course by placing the car inside its volumes and reading the game step, the trace
 * events and the reports that follow. Rings form a linked chain passed one at a time; the last one
 * arms the finish, and the finish leads to the win after a short delay. Touching a cone or the
 * grass loses the course instead. Each test has to launch a course before it uses the shared
 * course pointer.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "hud/Clignote.h"
#include "missions/CheckMain.h"
#include "missions/CheckWarn.h"

using MissionType = Config::MissionType;

// A course of three rings up the z axis (M2), launched through Go; the car is moved through
// the volumes by hand.
class CourseTest : public MissionTest {
protected:
    // Returns void because gtest's ASSERT_ macros need that; the course is looked up on every
    // launch, so the pointer belongs to the latest one.
    void LaunchCourse(int prefab = 2) {
        Launch(MissionType::Checkpoint, prefab, 0.0f);
        course = engine::GameObject::FindObjectOfType<CheckMain>();
        ASSERT_TRUE(course);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    // Drives into the volume at `z` (on the lane's middle, or `x` to its side) and out of it.
    void Through(float z, float x = 0.0f) {
        Place({x, 0.5f, z});
        // Time has to pass at both places: first for the volume to notice the car, then 20 units
        // back, so that a later call enters afresh.
        RunFor(0.1f);
        Place({x, 0.5f, z - 20.0f});
        RunFor(0.1f);
    }
    // Counts from 0 along nextCheck and gives null past the end, so Ring(3) is null on a course of
    // three.
    CheckWarn* Ring(int k) const {
        CheckWarn* ring = course->firstCheck.get();
        for (int i = 0; i < k && ring; ++i) ring = ring->nextCheck.get();
        return ring;
    }

    CheckMain* course = nullptr;
};

TEST_F(CourseTest, RingsCountOnlyInChainOrderAndTheLastArmsTheFinish) {
    LaunchCourse();
    EXPECT_LT(engine::Vector3::Distance(player->transform()->position(), {0, 0, 0}), 0.1f)
        << "the car is put at the start";
    Through(ringZ[1]);
    Through(finishZ);
    EXPECT_TRUE(Events("checkpoint").empty()) << "a later ring before its turn does nothing";
    EXPECT_TRUE(Events("finish").empty()) << "the finish is not armed yet";
    EXPECT_TRUE(Ring(0)->isActive);
    // color1 marks the ring whose turn it is, color2 one still waiting.
    EXPECT_EQ(Ring(0)->thisRenderer->color(), Ring(0)->color1);
    EXPECT_EQ(Ring(1)->thisRenderer->color(), Ring(1)->color2);

    for (int k = 0; k < 3; ++k) {
        Through(ringZ[k]);
        ASSERT_EQ(Events("checkpoint").size(), static_cast<std::size_t>(k + 1));
        // The trace counts rings from 1, so passing Ring(0) is logged as index 1 of 3.
        EXPECT_NE(Events("checkpoint")[k].find("\"index\":" + std::to_string(k + 1) + ",\"of\":3"),
                  std::string::npos);
        EXPECT_FALSE(Ring(k)->gameObject()->activeSelf()) << "a passed ring is hidden";
    }
    EXPECT_TRUE(course->isFinnished);
    EXPECT_TRUE(course->myEndWarn->isWarning);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    Through(finishZ);
    EXPECT_EQ(Events("finish").size(), 1u);
    // The win follows the finish with a delay; with the 0.2 s spent in Through, about a second has
    // gone by.
    RunFor(0.8f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Reports(), std::vector<std::string>{"won:finish"});
}

TEST_F(CourseTest, ConesAndGrassLoseWhileTheCourseRunsEvenAfterTheLastRing) {
    struct Case {
        int ringsFirst;
        engine::Vector3 touch;  // where the car goes off its line
        const char* report;
    };
    for (const Case& c : {Case{0, {3.0f, 0.5f, ringZ[0]}, "lost:cone"},
                          Case{3, {-3.0f, 0.5f, ringZ[2]}, "lost:cone"},
                          Case{1, {6.0f, 0.5f, ringZ[1] + 8.0f}, "lost:grass"}}) {
        LaunchCourse();
        // Reports pile up over the cases, so the count taken here lets Reports() return only what
        // this case adds.
        const std::size_t reports = Events("report").size();
        for (int k = 0; k < c.ringsFirst; ++k) Through(ringZ[k]);
        Place(c.touch);
        RunFor(0.1f);
        EXPECT_EQ(Config::Step, Config::stepFinFailed) << c.report;
        // Cone and grass share this text; only the report tells them apart.
        EXPECT_EQ(Config::failedExplication, "You have touched a cone") << c.report;
        EXPECT_EQ(Reports(reports), std::vector<std::string>{c.report}) << c.ringsFirst;
    }
}

TEST_F(CourseTest, StarsCountAtAnyStepAndAWonCourseMovesTheCarOnlyAtItsOwnWin) {
    LaunchCourse();
    for (float z : ringZ) Through(z);
    Through(finishZ);
    RunFor(1.0f);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    Through(75.0f);
    EXPECT_EQ(Events("courseStar").size(), 1u) << "stars count after the win too";
    EXPECT_FLOAT_EQ(Config::currentScore, 1.0f);

    // Retried from the win dialog, the course's end pose is forgotten at the next launch.
    manager->onClickRetryMission();
    Config::MissionStep = Config::mstepLoading;
    manager->onClickLaunchMission();
    RunFor(0.1f);
    EXPECT_EQ(Config::ForcePositionCopter, engine::Vector3::zero());
    // The pointer from the first launch is not reused after the retry.
    course = engine::GameObject::FindObjectOfType<CheckMain>();
    for (float z : ringZ) Through(z);
    Through(finishZ);
    RunFor(1.0f);
    manager->onClickWinEndMission();
    EXPECT_LT(engine::Vector3::Distance(player->transform()->position(), {0, 0.5f, finishZ + 20}),
              0.1f)
        << "the win's dialog closed puts the car at the course's end";
    // Zero stands for no pending pose: closing the dialog uses the end pose up as it moves the
    // car.
    EXPECT_EQ(Config::ForcePositionCopter, engine::Vector3::zero());
}

TEST_F(CourseTest, ACourseWithoutRingsIsLoggedAndArmsItsFinishAtOnce) {
    LaunchCourse(4);
    EXPECT_EQ(log.Count("no rings"), 1);
    // With no last ring to arm it, the finish must be ready from the launch, or the course could
    // not be won.
    EXPECT_TRUE(course->myEndWarn->isWarning);
    Through(finishZ);
    RunFor(0.8f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}
