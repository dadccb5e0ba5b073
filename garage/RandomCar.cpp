/*
 * Gives a car, or coins once none is left to give, in return for a rewarded video. Offer hands
 * Grant to the reward service, and Grant asks NextLocked for the car only when it runs, so the
 * choice reflects the flags saved by then.
 */
#include "garage/RandomCar.h"

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/prefs/PlayerPrefs.h"
#include "garage/GarageTexts.h"
#include "garage/GarageTrace.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"

void RandomCar::Offer() {
    RewardedOffer::Request(RewardedOffer::randomCar, Grant);
}

// Goes through the list in order: with cars 2 to 5 owned it returns 7, as 6 is not in the list.
int RandomCar::NextLocked() {
    for (int n : kOffered) {
        if (engine::PlayerPrefs::GetInt(PrefKeys::Iap("car" + std::to_string(n)), 0) == 0) return n;
    }
    return -1;
}

void RandomCar::Grant() {
    const int n = NextLocked();
    if (Config::DEBUG) Utils::Log("random car " + std::to_string(n));
    std::string message;
    if (n > 0) {
        engine::PlayerPrefs::SetInt(PrefKeys::Iap("car" + std::to_string(n)), 1);
        // Saved before anything is reported, so the car is already stored when the message
        // appears.
        engine::PlayerPrefs::Save();
        GarageTrace::Unlock("car", n, "random", 0);
        RewardedOffer::Granted();
        message = GarageTexts::RandomCarUnlocked();
    } else {
        RewardedOffer::PayCoins("allcars", kAllCarsBonus);
        message = GarageTexts::AllCarsOwned();
    }
    // The tip is optional: without a Constant instance the grant still stands.
    if (Constant* channel = Constant::instance.get()) channel->showTip(message);
}
