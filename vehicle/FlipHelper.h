#pragma once

#include "engine/core/Behaviour.h"

// Puts a car that has lain on its side or roof for `MaxFlippedTime` back on its wheels, 2 m up
// and facing where it faced. Only while a mission runs (Step 1).
class FlipHelper : public engine::Behaviour {
public:
    static constexpr float lift = 2.0f;  // m

    float MaxFlippedTime = 1.5f;  // s
    float m_LastTimeUp = 0.0f;    // the last frame the car stood upright

    void Start() override;
    void Update() override;
};
