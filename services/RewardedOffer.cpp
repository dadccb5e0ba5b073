/*
 * Opens videos for the rewarded offers and reports what they paid. Request hands the channel one
 * callback for a watched video and one for a closed one; the caller's grant then pays through
 * PayCoins or Record. Both call Granted last, so the listener finds the coins already stored.
 */
#include "services/RewardedOffer.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Constant.h"

namespace {

void TraceEnd(const std::string& offer, bool watched) {
    engine::Trace::Emit("videoEnd").Str("offer", offer).Bool("watched", watched);
}

}  // namespace

bool RewardedOffer::Request(const std::string& offer, std::function<void()> grant) {
    Constant* channel = Constant::instance.get();
    if (!channel) {
        engine::Debug::LogWarning("no channel services for the rewarded video \"" + offer + "\"");
        return false;
    }
    engine::Trace::Emit("video").Str("offer", offer);
    // Both callbacks own a copy of the offer name, as they may run after the caller's string has
    // gone.
    channel->openVideo(
        [offer, grant = std::move(grant)] {
            // Traced before the grant, so `videoEnd` precedes the `reward` line.
            TraceEnd(offer, true);
            if (grant) grant();
        },
        [offer] { TraceEnd(offer, false); });
    return true;
}

void RewardedOffer::PayCoins(std::string_view offer, int bonus) {
    Config::COINS = Utils::AddSaturated(Config::COINS, bonus);
    PrefKeys::coins.Set(Config::COINS);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("reward")
        .Str("offer", offer)
        .Int("bonus", bonus)
        .Int("coins", Config::COINS);
    Granted();
}

void RewardedOffer::Record(std::string_view offer, int bonus) {
    engine::Trace::Emit("reward").Str("offer", offer).Int("bonus", bonus);
    Granted();
}

void RewardedOffer::Granted() {
    if (onGranted_) onGranted_();
}
