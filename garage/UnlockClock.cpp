/*
 * Keeps the moment of the first garage visit as preference text and turns remaining seconds into
 * countdown text. FirstVisit reads the text through Parse and falls back to Store, which writes it
 * through Format.
 */
#include "garage/UnlockClock.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/PrefKeys.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

double UnlockClock::Now() {
    return engine::DateTime::UtcNow() - kEpoch2010;
}

double UnlockClock::FirstVisit() {
    const double now = Now();
    const std::string stored = PrefKeys::secfirstlaunch.Get();
    const std::optional<double> first = Parse(stored);
    if (!first || *first <= 0.0) {
        // The untouched default is the normal first run; only some other unusable value is worth a
        // warning.
        if (stored != PrefKeys::secfirstlaunch.defaultValue())
            engine::Debug::LogWarning("garage: \"secfirstlaunch\" holds \"" + stored +
                                      "\"; this counts as the first visit");
        return Store(now, "first garage visit");
    }
    if (*first > now) return Store(now, "the first visit lay in the future");
    return *first;
}

double UnlockClock::Store(double seconds, const char* why) {
    PrefKeys::secfirstlaunch.Set(Format(seconds));
    engine::PlayerPrefs::Save();
    engine::Debug::Log(std::string("garage: waits count from now (") + why + ")");
    return seconds;
}

std::string UnlockClock::Format(double seconds) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> UnlockClock::Parse(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "12x" reads as 12 but stops before the x.
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string UnlockClock::Countdown(double secondsLeft) {
    // 3725.9 seconds are cut to 3725 and print as "1h 02m 05s". A NaN fails the comparison and
    // counts as 0.
    const long long whole = secondsLeft > 0.0 ? static_cast<long long>(secondsLeft) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}
