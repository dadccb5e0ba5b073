#pragma once

namespace trafficsim {

class LaneGraph;
class LaneNavigation;

// The speed a car may drive at from what lies ahead: the lane's limit, the bends of the lanes
// it has chosen, the car in front and a stop line; and the pedals that get it there. All
// speeds in m/s, distances in m.
class SpeedPlanner {
public:
    static constexpr float kDeceleration = 3.5f;         // planned braking, m/s²
    static constexpr float kLateralAcceleration = 2.5f;  // in bends, m/s²
    static constexpr float kReaction = 0.6f;             // s, the refresh and a margin
    static constexpr float kUnlimitedCruise = 30.0f;     // where the lane sets no limit
    static constexpr float kStopMargin = 1.0f;           // bumper before the stop line

    struct Pedals {
        float brake = 0.0f;
        float throttle = 0.0f;
    };

    static float Cruise(const LaneGraph& graph, int lane);
    static float ForBends(const LaneGraph& graph, const LaneNavigation& nav, float reach);
    static float BehindLeader(float gap, float leaderSpeed);
    // Stopping with the car's centre `distance` before the stop line.
    static float ToStop(float distance);
    static float StoppingDistance(float speed);
    static Pedals Control(float speed, float target);
};

}  // namespace trafficsim
