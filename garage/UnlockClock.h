#pragma once

#include <optional>
#include <string>
#include <string_view>

// The waiting cars' clock: seconds since 2010-01-01 00:00 UTC, and the moment of the first garage
// visit that every wait counts from, kept under "secfirstlaunch" as decimal text.
class UnlockClock {
public:
    static constexpr double kEpoch2010 = 1262304000.0;  // 2010-01-01 00:00 UTC, Unix seconds

    UnlockClock() = delete;

    static double Now();
    // The stored first visit. A missing, unreadable, non-finite, zero or negative value is a
    // first visit: now is stored and saved. A moment later than now (a clock set back) becomes
    // now as well, so no wait ever lasts longer than its length.
    static double FirstVisit();

    // Shortest text that reads back to the same double, in any locale.
    static std::string Format(double seconds);
    static std::optional<double> Parse(std::string_view text);
    // "{hours}h {minutes:D2}m {seconds:D2}s", truncated; never below "0h 00m 00s".
    static std::string Countdown(double secondsLeft);

private:
    static double Store(double seconds, const char* why);
};
