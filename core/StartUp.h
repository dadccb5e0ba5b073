#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Runs first in every scene: language from the channel, the one-time set-up of the process,
// the service objects, the handling preset and, in the city, the player car.
class StartUp : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder = -1000;

    bool FromInGame = true;        // a driving scene: choose the handling
    bool initCAR = false;          // create the player car at the last saved position
    int forceModeNormalDrift = 0;  // 2 forces drift handling

    void Awake() override;

    // The resources a scene start makes sure of, each kept under its own name.
    static constexpr const char* serviceObjects[] = {"ClicButton", "Analytics", "IASController",
                                                     "AdvertService"};
    // The resource of the chosen car, or of car 1 (with a log line) when the chosen number has
    // none; the saved choice itself is kept.
    static std::string CarResource(int car);

private:
    static void InitializeProcess();
    static void LoadSavedProgress();
    static void EnsureServiceObjects();
    void ChooseHandling() const;
    static void CreatePlayerCar();
};
