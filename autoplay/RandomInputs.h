#pragma once

#include "autoplay/PlayerHands.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

// A restless passenger for the soak test: now and then a tap or a short drag anywhere on the
// screen, a key held for a moment (the drive keys, the handbrake, anything), or the pause
// button. It goes through the same input as a player's and draws from the game's seeded
// generator, so a soak run replays from its seed.
class RandomInputs {
public:
    static constexpr int finger = 3;
    static constexpr float minGap = 0.3f;  // s between two inputs
    static constexpr float maxGap = 3.0f;

    // `dt`: unscaled seconds.
    void Update(PlayerHands& hands, float dt);

private:
    void Start(PlayerHands& hands);
    void Finish();
    engine::Vector2 RandomPoint() const;

    float untilNext_ = 1.0f;
    float holding_ = 0.0f;  // s left on the current touch or key
    bool touching_ = false;
    bool dragging_ = false;
    engine::Vector2 touchAt_;
    engine::KeyCode key_ = engine::KeyCode::None;
};
