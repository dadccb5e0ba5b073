#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The free-reward panels that pop up a second after certain moments: free coins (leaving the
// garage, a result dialog) and a free car (the menu opening the garage). One instance lives
// for the whole process. A panel closes only by its own close button; granting leaves it open.
class FreeGetReward : public engine::Behaviour {
public:
    static constexpr float delay = 1.0f;  // s before a panel shows
    static constexpr int freeCoins = 2000;

    static inline engine::Ref<FreeGetReward> Instance;
    // The random-car offer (a video, then the next locked car or 5000 coins), wherever it is
    // asked for; the garage's content sets it.
    static inline std::function<void()> randomCarOffer;

    engine::Ref<engine::GameObject> RewardPanel;  // the backdrop of both
    engine::Ref<engine::GameObject> FreeGetCoinPanel;
    engine::Ref<engine::GameObject> FreeGetCarPanel;

    void Awake() override;
    void Start() override;

    void FreeGetCoin();
    void FreeGetCar();
    void OpenCoinPanel();
    void OpenCarPanel();
    void ButtonOnGetCoin();
    void ButtonOnGetCar();
    // The panels' close buttons.
    void CloseCoinPanel();
    void CloseCarPanel();

private:
    void Show(engine::GameObject* panel, engine::GameObject* other, const char* name);
    void Close(engine::GameObject* panel);
};
