#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Looks out for a pose gone bad (NaN or infinite position or rotation): the player's car's or
// knight's every frame, and, when asked to look everywhere, every rigid body's (the mini-game's
// too) now and then.
class PoseWatch {
public:
    static constexpr float sweepInterval = 10.0f;  // s between two looks at every body

    explicit PoseWatch(bool everyBody) : everyBody_(everyBody) {}

    // Empty while all is well; otherwise which object went bad. `dt`: unscaled seconds.
    std::string Check(const engine::GameObject* player, float dt);

private:
    static std::string Sweep();

    bool everyBody_;
    float sinceSweep_ = 0.0f;
};
