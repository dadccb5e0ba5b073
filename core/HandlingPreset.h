#pragma once

// The vehicle controller's global behaviour preset. Start-up chooses it before the player car
// exists; the controller reads it when the car is created.
class HandlingPreset {
public:
    HandlingPreset() = delete;

    static constexpr int drift = 3;
    static constexpr int custom = 5;
    static inline int behaviourPreset = custom;
};
