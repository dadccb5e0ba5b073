/*
 * Checks the game's global state: how step changes are traced, how the step fields behave in
 * expressions, what Reset restores and how a stored object reference reads once its object is
 * gone. The tests write Config's static fields directly, relying on the CoreTest fixture to reset
 * them first. The numbers behind several enumerators are pinned as well, since trace lines and
 * casts show them as plain integers.
 */
#include <gtest/gtest.h>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "tests/core/CoreFixture.h"

namespace {

class ConfigTest : public CoreTest {};

TEST_F(ConfigTest, EveryStepChangeIsTracedWithBothValues) {
    TraceCapture trace;
    Config::Step = Config::stepInGameButNotReady;
    Config::Step = Config::stepInGameButNotReady;  // no change, no line
    Config::MissionStep = Config::mstepLoading;
    // Changed and put back within one frame: both writes still show.
    Config::Step = Config::stepLoadingMission;
    Config::Step = Config::stepInGameButNotReady;
    // Moves the clock to 0.5, which is the t of the last event; the four before it share t 0 and
    // keep the order of the writes.
    runtime.Frame(0.5f);
    Config::MissionStep = Config::mstepNone;

    EXPECT_EQ(trace.Events("step"), (std::vector<std::string>{
                                        R"({"t":0,"event":"step","step":5,"missionStep":0})",
                                        R"({"t":0,"event":"step","step":5,"missionStep":1})",
                                        R"({"t":0,"event":"step","step":8,"missionStep":1})",
                                        R"({"t":0,"event":"step","step":5,"missionStep":1})",
                                        R"({"t":0.5,"event":"step","step":5,"missionStep":0})",
                                    }));
}

TEST_F(ConfigTest, StepFieldsReadLikeInts) {
    Config::Step = Config::stepPause;
    Config::LastStep = Config::Step;
    Config::MissionStep = Config::Step;
    EXPECT_EQ(Config::LastStep, 3);
    EXPECT_TRUE(Config::MissionStep == Config::stepPause);
    // The switch compiles only if the step field converts to an integer by itself.
    switch (Config::Step) {
        case Config::stepPause:
            break;
        default:
            ADD_FAILURE() << "switch on the step went astray";
    }
}

TEST_F(ConfigTest, ResetRestoresTheFreshProcessValues) {
    Config::RANK = 5000;
    Config::FictifWidth = 1040.0f;
    Config::COLORSMOKE = engine::Color::red();
    Config::isInitailzed = true;
    Config::Step = Config::stepWinMission;
    Config::failedExplication = "crashed";
    Config::Reset();
    EXPECT_EQ(Config::RANK, -1);
    EXPECT_EQ(Config::FictifWidth, 800.0f);
    EXPECT_EQ(Config::COLORSMOKE, engine::Color::white());
    EXPECT_FALSE(Config::isInitailzed);
    EXPECT_EQ(Config::Step, 0);
    EXPECT_TRUE(Config::failedExplication.empty());
    // These two were not changed above; they pin more of the default values.
    EXPECT_EQ(Config::CarDamage, 1.0f);
    EXPECT_EQ(Config::HeightRealRatio, 480.0f);
}

TEST_F(ConfigTest, ASingletonOfAnUnloadedSceneReadsAsNull) {
    Config::AllControl = engine::GameObject::Create("AllControl");
    runtime.Frame();
    ASSERT_TRUE(Config::AllControl);
    // The field is static and outlives the object, so it has to test false after the destruction
    // instead of holding a stale pointer.
    engine::Object::Destroy(Config::AllControl.get());
    runtime.Frame();
    EXPECT_FALSE(Config::AllControl);
}

TEST_F(ConfigTest, ProfileNamesAreSpelledAsTheCallTextShowsThem) {
    const std::vector<std::string_view> expected = {
        "Calm", "Quiet", "Novice", "Excited", "Normal", "Drunk", "Violent", "Armed", "Agressive"};
    // The cast from the index ties a name to its enumerator's position, so reordering either list
    // fails here.
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(Config::ProfileName(static_cast<Config::ProfileType>(i)), expected[i]) << i;
    }
    static_assert(sizeof(Config::MissionType) == 4 &&
                  static_cast<int>(Config::MissionType::ReachSpeed) == 4);
    static_assert(static_cast<int>(Config::ArrestStatusType::Run) == 2);
}

}  // namespace
