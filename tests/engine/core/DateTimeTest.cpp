/*
 * Checks the conversion of UTC text stamps to seconds since 1970, and a clock that can be pinned
 * to a start value or follow the system. The pinned clock is global state, so the test that sets
 * it also releases it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(DateTimeTest, ParsesOnlyWholeValidUtcStamps) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // The optional keeps the epoch's 0.0 apart from a refusal. For 2010, 40 years hold 14610 days
    // with 10 leap days, times 86400 is 1262304000.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0.0},
        {"2010-01-01T00:00:00Z", 1262304000.0},
        {"2024-02-29T23:59:59Z", 1709251199.0},
        {"2000-02-29T12:00:00Z", 951825600.0},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"1900-02-29T00:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-04-31T00:00:00Z", std::nullopt},
        {"2024-01-01T24:00:00Z", std::nullopt},
        {"2024-01-01T00:60:00Z", std::nullopt},
        {"2024-01-01T00:00:60Z", std::nullopt},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"2024-01-01 00:00:00Z", std::nullopt},
        {"2024-01-01T00:00:00", std::nullopt},
        {"2024-01-01T00:00:00+01", std::nullopt},
        {"2024-1-01T00:00:00Z", std::nullopt},
        {"2024-01-01T00:00:00Zx", std::nullopt},
        {"+024-01-01T00:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::ParseUtc(c.text), c.seconds) << c.text;
}

TEST(DateTimeTest, AFixedStartRunsWithUnscaledSimulatedTime) {
    Runtime runtime;
    DateTime::StartAt(1000.0);
    EXPECT_DOUBLE_EQ(DateTime::UtcNow(), 1000.0);
    Time::SetTimeScale(0.0f);
    runtime.RunFrames(60);
    EXPECT_NEAR(DateTime::UtcNow(), 1001.0, 1e-6) << "a paused game's clock still runs";
    // Time scale and clock source are both restored, or later tests in this process would run with
    // a frozen scale.
    Time::SetTimeScale(1.0f);
    DateTime::FollowSystemClock();
    EXPECT_GT(DateTime::UtcNow(), 1.6e9) << "the system clock, once more";
}

}  // namespace
}  // namespace engine
