/*
 * Drives the hand panel from closed to open and pays the unlock keys on the way. One key is paid
 * at once, two only from the callback of a watched video; both paths go through StoreKeys, and
 * then Reveal opens the hand and schedules CloseNow. StoreKeys is static so that it can still pay
 * when the component has gone.
 */
#include "services/ShowReward.h"

#include "core/PrefKeys.h"
#include "core/Utils.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

bool VideosOffered() {
    Constant* channel = Constant::instance.get();
    return channel && channel->getReward();
}

}  // namespace

void ShowReward::Open() {
    SetActive(ShowRewardPanel.get(), true);
    SetActive(HandClose.get(), true);
    SetActive(HandOpen.get(), false);
    SetActive(TKtips.get(), VideosOffered());
    engine::Trace::Emit("rewardPanel").Str("name", "keys");
}

void ShowReward::OpenReward() {
    // Drawn before the video test, so the generator advances by one draw whether or not videos are
    // on offer. A draw of 2 gives the single key even when they are.
    const int draw = Utils::nbRandom(3);
    if (draw != 2 && VideosOffered()) {
        WatchForTwoKeys();
    } else {
        TKVideoOpendNo();
    }
}

void ShowReward::TKVideoOpendYes() {
    WatchForTwoKeys();
}

void ShowReward::TKVideoOpendNo() {
    GiveKeys(1, "获得一把解锁钥匙！");
}

void ShowReward::WatchForTwoKeys() {
    // Held as a Ref so the callback can tell whether this component still exists.
    engine::Ref<ShowReward> self = this;
    // The keys are the player's even when the video ends after the menu has gone.
    RewardedOffer::Request(RewardedOffer::keys, [self] {
        if (self) {
            self->GiveKeys(2, "获得两把解锁钥匙！");
        } else {
            StoreKeys(2, "获得两把解锁钥匙！");
        }
    });
}

void ShowReward::GiveKeys(int keys, const char* message) {
    StoreKeys(keys, message);
    Reveal();
}

void ShowReward::StoreKeys(int keys, const char* message) {
    const int total = Utils::AddSaturated(PrefKeys::UnLockKey.Get(), keys);
    PrefKeys::UnLockKey.Set(total);
    engine::PlayerPrefs::Save();
    engine::Trace::Emit("reward").Str("offer", RewardedOffer::keys).Int("bonus", keys).Int("total", total);
    // Comes after the save, so a listener that reads the stored count finds the new total.
    RewardedOffer::Granted();
    if (Constant* channel = Constant::instance.get()) channel->showTip(message);
}

void ShowReward::Reveal() {
    SetActive(HandClose.get(), false);
    SetActive(HandOpen.get(), true);
    Invoke("CloseNow", revealSeconds, &ShowReward::CloseNow);
}

void ShowReward::close(int WaitTime) {
    Invoke("CloseNow", static_cast<float>(WaitTime), &ShowReward::CloseNow);
}

void ShowReward::CloseNow() {
    SetActive(HandClose.get(), true);
    SetActive(HandOpen.get(), false);
    SetActive(ShowRewardPanel.get(), false);
}
