#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

class PlayerController;

// Builds the knight, his sword on its hinge and the controller that drives both.
class KnightBuilder {
public:
    // The hinge, on the knight's body above its centre.
    static constexpr float hingeHeight = 0.2f;
    static constexpr float knightMass = 4.0f;

    static PlayerController* Build(const engine::Vector3& at);

private:
    static engine::GameObject* Knight(const engine::Vector3& at);
    static engine::GameObject* Sword(engine::GameObject* knight);
};
