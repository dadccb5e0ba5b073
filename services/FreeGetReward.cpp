/*
 * Opens and closes two reward panels that share one backdrop, and passes their buttons on to the
 * rewarded offers. FreeGetCoin and FreeGetCar only start a timer; when it runs out, the matching
 * Open method calls Show, which raises the backdrop and swaps the other panel out. Both close
 * buttons meet in Close, which decides whether the backdrop stays.
 */
#include "services/FreeGetReward.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "services/Constant.h"
#include "services/RewardedOffer.h"

void FreeGetReward::Awake() {
    // A second copy removes itself and leaves Instance pointing at the first one.
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void FreeGetReward::Start() {
    for (engine::GameObject* panel : {RewardPanel.get(), FreeGetCoinPanel.get(), FreeGetCarPanel.get()})
        if (panel) panel->SetActive(false);
}

void FreeGetReward::FreeGetCoin() {
    Invoke("OpenCoinPanel", delay, &FreeGetReward::OpenCoinPanel);
}

void FreeGetReward::FreeGetCar() {
    Invoke("OpenCarPanel", delay, &FreeGetReward::OpenCarPanel);
}

void FreeGetReward::Show(engine::GameObject* panel, engine::GameObject* other, const char* name) {
    if (RewardPanel) RewardPanel->SetActive(true);
    if (panel) panel->SetActive(true);
    if (other) other->SetActive(false);
    engine::Trace::Emit("rewardPanel").Str("name", name);
}

void FreeGetReward::OpenCoinPanel() {
    Show(FreeGetCoinPanel.get(), FreeGetCarPanel.get(), "coin");
}

void FreeGetReward::OpenCarPanel() {
    Show(FreeGetCarPanel.get(), FreeGetCoinPanel.get(), "car");
}

void FreeGetReward::ButtonOnGetCoin() {
    // The press itself pays nothing: payment and tip sit in the callback given to Request. The
    // callback captures nothing, so it does not depend on this object still being there.
    // RewardedOffer::freeCoins names the offer, the plain freeCoins is this class's amount, 2000.
    RewardedOffer::Request(RewardedOffer::freeCoins, [] {
        RewardedOffer::PayCoins(RewardedOffer::freeCoins, freeCoins);
        if (Constant* channel = Constant::instance.get())
            channel->showTip("已领取" + std::to_string(freeCoins) + "金币,返回车库查看");
    });
}

void FreeGetReward::ButtonOnGetCar() {
    // Calling an empty std::function throws, so an offer that nobody has set ends here with a
    // warning.
    if (!randomCarOffer) {
        engine::Debug::LogWarning("FreeGetReward: no random-car offer in this game yet");
        return;
    }
    randomCarOffer();
}

void FreeGetReward::CloseCoinPanel() {
    Close(FreeGetCoinPanel.get());
}

void FreeGetReward::CloseCarPanel() {
    Close(FreeGetCarPanel.get());
}

// The backdrop goes with the last panel.
void FreeGetReward::Close(engine::GameObject* panel) {
    if (panel) panel->SetActive(false);
    // Asked only after the panel above is hidden, so that panel no longer counts as open.
    const bool anyOpen = (FreeGetCoinPanel && FreeGetCoinPanel->activeSelf()) ||
                         (FreeGetCarPanel && FreeGetCarPanel->activeSelf());
    if (RewardPanel && !anyOpen) RewardPanel->SetActive(false);
}
