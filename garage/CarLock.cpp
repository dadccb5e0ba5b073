/*
 * Works out a car's lock state from its settings, the elapsed seconds and the saved purchase flag,
 * storing nothing itself.
 */
#include "garage/CarLock.h"

#include "core/PrefKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "garage/CarInfo.h"

CarLock CarLock::Of(const CarInfo& car, double elapsed) {
    if (car.TimeToUnlock) {
        // A two-day wait is 172800 seconds; with 172000 elapsed, 800 are left.
        const double wait = static_cast<double>(car.TimeToUnlockDay) * 86400.0;
        // Strictly more than the wait: at the exact second the car still waits.
        if (elapsed > wait) return {State::Waited, 0.0};
        return {State::Waiting, wait - elapsed};
    }
    if (car.StarToUnlock == 0) return {State::Free, 0.0};
    if (engine::PlayerPrefs::GetInt(PrefKeys::Iap(car.ID), 0) == 1) return {State::Owned, 0.0};
    return {State::Locked, 0.0};
}

std::string_view CarLock::name() const {
    constexpr std::string_view names[] = {"free", "owned", "locked", "waiting", "waited"};
    // Indexed by the enum's value, so the names must keep the order of State.
    return names[static_cast<int>(state)];
}
