#pragma once

#include <functional>
#include <string>
#include <string_view>

// Every rewarded offer of the game goes through here: it asks the channel for a video under the
// offer's name and grants only inside the callback of the watched video. The trace shows each
// request (`video`), how it ended (`videoEnd`) and what it paid (`reward`).
class RewardedOffer {
public:
    RewardedOffer() = delete;

    // Offer names, as the trace writes them.
    static constexpr const char* coins = "coins";              // the city's reward button
    static constexpr const char* freeCoins = "freecoins";      // the free-coin panel
    static constexpr const char* garageCoins = "garagecoins";  // the garage's coin button
    static constexpr const char* randomCar = "randomcar";      // the free car, anywhere
    static constexpr const char* time = "time";                // a mission's extra time
    static constexpr const char* speed = "speed";              // the car's speed boost
    static constexpr const char* keys = "keys";                // two unlock keys
    static constexpr const char* car = "car";                  // the garage's shown car
    static constexpr const char* tire = "tire";
    static constexpr const char* smoke = "smoke";
    static constexpr const char* mgSkip = "mgskip";            // the mini-game's skip ahead
    static constexpr const char* channelButton = "channel";    // the menu's channel reward button

    // Shows a video for `offer`; `grant` runs each time the channel reports it watched to its
    // end, and never otherwise. False, with a log line, when the scene has no channel services.
    static bool Request(const std::string& offer, std::function<void()> grant);

    // Grants for a watched video. Coins saturate at the int maximum and are stored and saved.
    static void PayCoins(std::string_view offer, int bonus);
    // A grant that is not coins (extra seconds, km/h): its `reward` line only.
    static void Record(std::string_view offer, int bonus);

    // Called after each grant has been saved, so an open screen shows the new totals (the
    // garage's coin line). One listener; empty for none.
    static void SetOnGranted(std::function<void()> listener) { onGranted_ = std::move(listener); }
    static void Granted();

private:
    static inline std::function<void()> onGranted_;
};
