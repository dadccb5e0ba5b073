#pragma once

#include <functional>
#include <span>

#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

// A restless passenger for the soak test: now and then a tap or a short drag anywhere on the
// screen, a finger held on one of the screen's hold buttons, a key held for a moment (the drive
// keys, the handbrake, anything), or the screen's own button (the city's pause). It goes
// through the same input as a player's and draws from the game's seeded generator, so a soak
// run replays from its seed.
class RandomInputs {
public:
    static constexpr int finger = 3;
    static constexpr float minGap = 0.3f;  // s between two inputs
    static constexpr float maxGap = 3.0f;
    static constexpr float spotShare = 0.6f;  // of the touches, where there are hold buttons

    // `dt`: unscaled seconds. `holds`: the hold buttons on screen (touch positions), pressed
    // more often than anywhere else; `press`: the screen's own button, the rarest pick.
    void Update(float dt, std::span<const engine::Rect> holds, const std::function<void()>& press);
    // Lifts the finger or the key at once: the screen is one that gets no random input.
    void Release();

private:
    void Start(std::span<const engine::Rect> holds, const std::function<void()>& press);
    void Touch(float pick, std::span<const engine::Rect> holds);
    engine::Vector2 RandomPoint() const;

    float untilNext_ = 1.0f;
    float holding_ = 0.0f;  // s left on the current touch or key
    bool touching_ = false;
    bool dragging_ = false;
    engine::Vector2 touchAt_;
    engine::KeyCode key_ = engine::KeyCode::None;
};
