#pragma once

// The HUD arrow of a mission that points to its target: it turns from where it points towards
// the target's bearing, along the shorter arc, a share of 3 x the frame time of the way each
// frame. The screen's rotation runs against the bearing, hence the minus.
class RadarArrow {
public:
    static constexpr float turnRate = 3.0f;

    // `bearing`: the target's `angleXZ` seen from the player (degrees, positive to the right).
    // Returns the arrow's new angle about the screen normal.
    float Turn(float bearing, float dt);
    float angle() const { return angle_; }

private:
    float angle_ = 0.0f;
};
