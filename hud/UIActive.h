#pragma once

#include "engine/core/Behaviour.h"

// The in-city reward panel, and the saving of the driving progress (odometer, speed record and
// where the car is) whenever the panel opens or the player leaves for the garage.
class UIActive : public engine::Behaviour {
public:
    static constexpr int rewardCoins = 3000;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SavePref();
    // Reward buttons; each grants only once its rewarded video has been watched.
    void RewardSpeed();
    void RewardCoin();
    // The garage's free car, granted with no garage loaded.
    void RewardCars();

    // The panel under "GuiManager", inactive or not; null outside the city.
    static UIActive* Find();
    // The city is being left (for the garage, the menu, or the process's end): the driving
    // progress is saved first, as the next start of the city reads it back.
    static void SaveBeforeLeaving();
    // Leaves the city for `scene`, saving first, as every way out does. A scene the game does not
    // have is refused with one log line, and the city stays as it is.
    static bool LeaveCity(const char* scene);

private:
    int quitListener_ = 0;
};
