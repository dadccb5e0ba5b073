#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

// A sprite that turns to face the knight (the dragon, the blacksmith).
class LookAtPlayer : public engine::Behaviour {
public:
    engine::SpriteRenderer* renderer = nullptr;

    void FixedUpdate() override;
};
