#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Keeps an effect (its particles and sound) just in front of the player car while enabled.
class FollowPlayer : public engine::Behaviour {
public:
    static constexpr float ahead = 1.0f;  // m along the car's forward axis

    engine::Ref<engine::Transform> player;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
