/*
 * Plays the achievement celebration and checks when its fireworks burst, how long it stays up and
 * what ends it. WatchFireworks runs the frames itself and works out the bursts from each particle
 * system's clock, since it gets no event for them. The tests then look at the scene object, the
 * handle held by the dialogs and the reason written to the trace, which must agree.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "missions/Achievement.h"

namespace {

class AchievementTest : public DialogTest {
protected:
    // The prefab is registered under its name before a test runs, so it is there when the
    // celebration is built.
    AchievementTest() { engine::Resources::RegisterPrefab("Achievement", Achievement::Build); }

    // When each firework started over, in seconds after the celebration came up: the frames in
    // which it had been off, or its playback clock went back.
    std::map<std::string, std::vector<double>> WatchFireworks(double seconds) {
        std::map<std::string, std::vector<double>> starts;
        std::map<std::string, float> last;
        const double begin = engine::Time::timeAsDouble();
        for (double t = 0.0; t < seconds; t = engine::Time::timeAsDouble() - begin) {
            runtime.Frame();
            for (const char* name : {"Firework1", "Firework2", "Firework3"}) {
                engine::GameObject* firework = Object(name);
                if (!firework || !firework->activeSelf()) {
                    // A firework that is off gets a huge last clock, so whatever its clock reads
                    // in the first frame it is on counts as a start.
                    last[name] = 1e9f;
                    continue;
                }
                const auto* sparks = firework->GetComponent<engine::ParticleSystem>();
                const float clock = sparks->time();
                // The clock only goes back when playback starts over: 0.98 followed by 0.01 is a
                // new burst, 0.98 followed by 1.0 is the same one going on.
                if (clock < last[name])
                    starts[name].push_back(engine::Time::timeAsDouble() - begin);
                sparks_[name] = std::max(sparks_[name], sparks->particleCount());
                last[name] = clock;
            }
        }
        return starts;
    }

    std::map<std::string, int> sparks_;  // the most sparks each firework had in the air
};

TEST_F(AchievementTest, FireworksBurstTwiceEachAndTheCelebrationEndsByItselfAfterTwelveSeconds) {
    TraceCapture trace("achievement-trace");
    dialogs->ShowAchievmentNow();
    ASSERT_TRUE(dialogs->activeAchievement);
    const auto starts = WatchFireworks(3.0);
    // The three start 0.3 s apart and each repeats after 1 s. Times are known only to the frame,
    // hence the tolerance of two frames at 60 per second.
    const std::map<std::string, std::vector<double>> expected = {
        {"Firework1", {0.2, 1.2}}, {"Firework2", {0.5, 1.5}}, {"Firework3", {0.8, 1.8}}};
    for (const auto& [name, times] : expected) {
        ASSERT_EQ(starts.count(name), 1u) << name;
        ASSERT_EQ(starts.at(name).size(), times.size()) << name;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(starts.at(name)[i], times[i], 2.0 / 60.0) << name << " burst " << i;
    }
    for (const auto& [name, times] : expected) EXPECT_GT(sparks_[name], 50) << name;
    // 3.0 s watched plus 8.9 s make 11.9 s, just short of the twelve; the 0.2 s after that cross
    // the limit.
    RunSeconds(8.9f);
    EXPECT_NE(Object("Achievement"), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(Object("Achievement"), nullptr);
    EXPECT_FALSE(dialogs->activeAchievement);
    ASSERT_EQ(trace.Events("achievementEnd").size(), 1u);
    EXPECT_NE(trace.Events("achievementEnd")[0].find("\"by\":\"timer\""), std::string::npos);
}

TEST_F(AchievementTest, TheCloseButtonEndsItAtOnce) {
    TraceCapture trace("achievement-close");
    dialogs->ShowAchievmentNow();
    // The celebration gets a frame to come up before its button is pressed.
    runtime.Frame();
    ASSERT_TRUE(Press("AchievementClose"));
    runtime.Frame();
    EXPECT_EQ(Object("Achievement"), nullptr);
    EXPECT_FALSE(dialogs->activeAchievement);
    EXPECT_NE(trace.Events("achievementEnd")[0].find("\"by\":\"close\""), std::string::npos);
}

}  // namespace
