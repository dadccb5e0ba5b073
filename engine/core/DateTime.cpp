/*
 * Supplies the current UTC time and converts between seconds and text. The clock adds simulated
 * time to a fixed start if one is set, and otherwise asks the system. Both conversions go through
 * a day count from 1970-01-01, using calendar arithmetic on integers, so the process's time zone
 * plays no part.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Reads exactly `digits` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
    // There is no bounds check, so the caller must have made sure that the text reaches at +
    // digits.
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

double DateTime::UtcNow() {
    // After StartAt(1000), 5 simulated seconds in, this gives 1005.
    if (start_) return *start_ + Time::unscaledTimeAsDouble();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void DateTime::StartAt(double unixSeconds) {
    start_ = unixSeconds;
}

void DateTime::FollowSystemClock() {
    start_.reset();
}

long long DateTime::DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil: years start in March, so the leap day comes last.
    const long long y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Counts days from 1 March: 1 March gives 0 and 1 April gives 31.
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01,
    // which itself comes out as 0.
    return era * 146097 + doe - 719468;
}

std::string DateTime::FormatUtc(double unixSeconds) {
    const auto seconds = static_cast<long long>(std::floor(unixSeconds));
    // Rounds down before 1970 as well: second -1 is day -1 with 86399 seconds into it, so it
    // prints as 1969-12-31T23:59:59Z.
    const long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const long long inDay = seconds - days * 86400;
    // Howard Hinnant's civil_from_days, the inverse of DaysFromCivil.
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    // Months 10 and 11 of the March-based year are January and February, which belong to the next
    // calendar year.
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", year, month, day,
                  inDay / 3600, inDay / 60 % 60, inDay % 60);
    return text;
}

std::optional<double> DateTime::ParseUtc(std::string_view text) {
    constexpr std::string_view shape = "0000-00-00T00:00:00Z";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // A '0' in the shape marks a place for a digit, checked later by Digits; other characters
        // must match exactly.
        if (shape[i] != '0' && text[i] != shape[i]) return std::nullopt;
    }
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*year < 1970 || *month < 1 || *month > 12) return std::nullopt;
    // The month must be checked before this, because DaysInMonth uses it as an array index.
    if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const long long days = DaysFromCivil(*year, *month, *day);
    // 1970-01-02T00:00:01Z gives 1 * 86400 + 1 = 86401.
    return static_cast<double>(days * 86400 + *hour * 3600 + *minute * 60 + *second);
}

}  // namespace engine
