/*
 * Checks the Utils helpers for text formatting, saturating addition, vector and color maths,
 * seeded random draws, log lines and particle switches. Most tests walk a small table of inputs
 * and expected results and stream the input into the failure message, so a broken row can be told
 * from its neighbours. The fixture supplies the runtime whose clock stamps log lines and the log
 * that catches them. Quality and the random generator are global state, so the tests that use them
 * set them and depend on the order of calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/core/CoreFixture.h"

namespace {

using engine::Vector3;

class UtilsTest : public CoreTest {};

// Fractions are dropped, not rounded: 125.7 is two minutes and 5.7 seconds, shown as "02:05".
// Minutes do not roll over into hours, so 6000 seconds gives "100:00". Negative times and NaN show
// as zero.
TEST_F(UtilsTest, FormatSecondsTruncatesToMinutesAndSeconds) {
    const struct {
        float elapsed;
        const char* shown;
    } cases[] = {
        {0.0f, "00:00"},   {59.999f, "00:59"}, {60.0f, "01:00"},
        {125.7f, "02:05"}, {599.5f, "09:59"},  {6000.0f, "100:00"},
        {-0.4f, "00:00"},  {-75.0f, "00:00"},  {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatSeconds(c.elapsed), c.shown) << c.elapsed;
    // Far beyond any timer, but the cast stays defined and the text well formed.
    EXPECT_NE(Utils::FormatSeconds(std::numeric_limits<float>::infinity()).find(':'),
              std::string::npos);
}

// The lowest int has its own row because its magnitude, 2147483648, does not fit in an int, so
// negating it before grouping would overflow.
TEST_F(UtilsTest, FormatSpaceNumberGroupsDigitsByThree) {
    const struct {
        int number;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {950, "950"},
        {1000, "1 000"},
        {12000, "12 000"},
        {999999, "999 999"},
        {1234567, "1 234 567"},
        {-1500, "-1 500"},
        {std::numeric_limits<int>::min(), "-2 147 483 648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatSpaceNumber(c.number), c.shown) << c.number;
}

// Signed overflow is undefined in C++, so the limit has to be applied without relying on a wrapped
// sum. For example, top - 100 plus 3000 would pass the range by 2900 and is held at top, while top
// - 1 plus 1 reaches top exactly.
TEST_F(UtilsTest, AddSaturatedHoldsAtTheIntRangeInsteadOfWrapping) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    const struct {
        int total, gain, sum;
    } cases[] = {{10, 5, 15},         {top - 1, 1, top}, {top - 100, 3000, top},
                 {top, top, top},     {bottom, -1, bottom}, {-5, 3, -2}};
    for (const auto& c : cases) EXPECT_EQ(Utils::AddSaturated(c.total, c.gain), c.sum) << c.total;
}

TEST_F(UtilsTest, DistanceFastIgnoresHeight) {
    // The result is the sum of the absolute x and z differences, 3 + 4 = 7, not the straight line
    // of 5. The height difference of 100 adds nothing.
    EXPECT_EQ(Utils::DistanceFast({0, 0, 0}, {3, 100, -4}), 7.0f);
    EXPECT_EQ(Utils::DistanceFast({-2, 5, 1}, {2, -5, -1}), 6.0f);
}

TEST_F(UtilsTest, FollowStepsAreShareOfTheGapAndStopWhenTiny) {
    // A gap of about 0.0005 yields exactly zero instead of a sixth of it, so a follower comes to
    // rest.
    EXPECT_EQ(Utils::DividedFollowStep(1.0f, 1.0005f, 6.0f), 0.0f);
    EXPECT_EQ(Utils::DividedFollowStep(0.0f, 6.0f, 6.0f), 1.0f);
    EXPECT_EQ(Utils::DividedFollowStep(6.0f, 0.0f, 3.0f), -2.0f);
    // x moves by 4 / 4 = 1 and z by -8 / 4 = -2, from 5 to 3. The y gap of 0.0002 is below the
    // cutoff, so y stays at 10.
    EXPECT_EQ(Utils::SmoothVector({0, 10, 5}, {4, 10.0002f, -3}, 4.0f), Vector3(1, 10, 3));
}

TEST_F(UtilsTest, QualityPicksTheComponentOfThePreset) {
    const struct {
        int quality;
        float picked;
    } cases[] = {{-1, 1.0f}, {0, 2.0f}, {1, 3.0f}, {7, 3.0f}};
    // The setting is read through the global Config, so it must be assigned before the call. -1, 0
    // and 1 pick x, y and z, and 7 is held at z.
    for (const auto& c : cases) {
        Config::Quality = c.quality;
        EXPECT_EQ(Utils::QualityToV3({1, 2, 3}), c.picked) << c.quality;
    }
}

// The factor scales red, green and blue, and the results are held to 0..1: 0.8 doubled is 1.6 and
// becomes 1. The alpha given, 0.3 or 0, is replaced by 1.
TEST_F(UtilsTest, DarkFromColorScalesClampsAndIsOpaque) {
    EXPECT_EQ(Utils::DarkFromColor({1.0f, 0.5f, 0.2f, 0.3f}, 0.5f),
              engine::Color(0.5f, 0.25f, 0.1f, 1.0f));
    EXPECT_EQ(Utils::DarkFromColor({0.8f, 0.1f, 0.0f, 0.0f}, 2.0f),
              engine::Color(1.0f, 0.2f, 0.0f, 1.0f));
    EXPECT_EQ(Utils::DarkFromColor({0.5f, 0.5f, 0.5f}, -1.0f),
              engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(UtilsTest, RandomDrawsStayInRangeAndFollowTheSeed) {
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int n = Utils::nbRandom(4);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 4);
        seen.insert(n);
        first.push_back(n);
        const int sens = Utils::nbRandomSens();
        ASSERT_TRUE(sens == -1 || sens == 1);
        // Signs are stored as -10 and 10 so they cannot be mistaken for the draws 0 to 3 in the
        // same set.
        seen.insert(sens * 10);
    }
    EXPECT_EQ(seen, (std::set<int>{-10, 0, 1, 2, 3, 10}));
    EXPECT_EQ(Utils::nbRandom(0), 0);

    // The first loop ran without seeding here, so the comparison also needs the generator to have
    // stood at the start of seed 7 when the test began.
    engine::Random::InitState(7);
    std::vector<int> again;
    for (int i = 0; i < 200; ++i) {
        again.push_back(Utils::nbRandom(4));
        // The result is dropped, but the call keeps the same order of draws as the first loop;
        // without it the two sequences could drift apart.
        Utils::nbRandomSens();
    }
    EXPECT_EQ(again, first);
}

TEST_F(UtilsTest, LogLineStartsWithTheSimulatedSeconds) {
    runtime.Frame(1.25f);
    Utils::Log("Rank 900");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "1.25 : Rank 900");
}

TEST_F(UtilsTest, ParticleSwitchesReachTheSystemAndTolerateNone) {
    auto* smoke = engine::GameObject::Create("smoke")->AddComponent<engine::ParticleSystem>();
    Utils::EnableEmission(smoke, false);
    Utils::SetEmissionRate(smoke, 35.0f);
    EXPECT_FALSE(smoke->emissionEnabled());
    EXPECT_EQ(smoke->rateOverTime(), 35.0f);
    // The null calls have no expectation of their own: the test passes if they return.
    Utils::EnableEmission(nullptr, true);
    Utils::SetEmissionRate(nullptr, 1.0f);
    Utils::RandomFrom2Color(nullptr, engine::Color::white(), engine::Color::black());
}

}  // namespace
