#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's UTC date and time, in seconds since 1970-01-01 00:00:00 UTC. It follows the
// system clock unless a run fixed its start: then it begins there and advances with the
// simulated unscaled time, so a run that depends on the date plays the same every time.
class DateTime {
public:
    static double UtcNow();
    // From now on the clock reads `unixSeconds` at simulated time 0.
    static void StartAt(double unixSeconds);
    static void FollowSystemClock();

    // "YYYY-MM-DDTHH:MM:SSZ", years 1970 to 9999, each field in its range; nothing else.
    static std::optional<double> ParseUtc(std::string_view text);
    // The whole second at or before `unixSeconds` in the same shape ParseUtc reads.
    static std::string FormatUtc(double unixSeconds);
    // Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
    static long long DaysFromCivil(int year, int month, int day);

private:
    static inline std::optional<double> start_;
};

}  // namespace engine
