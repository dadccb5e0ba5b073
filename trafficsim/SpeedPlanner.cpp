/*
 * Turns what lies ahead of a car into a target speed, and that target into pedal values. Cruise,
 * ForBends, BehindLeader and ToStop each give an upper bound, so a caller takes the smallest and
 * passes it to Control. The bounds share one planned deceleration and hold no state, so they can
 * be asked in any order.
 */
#include "trafficsim/SpeedPlanner.h"

#include <algorithm>
#include <cmath>

#include "trafficsim/LaneGraph.h"
#include "trafficsim/LaneNavigation.h"
#include "trafficsim/TrafficNetwork.h"

namespace trafficsim {

namespace {

float BendSpeed(const LaneGraph::Lane& lane) {
    return lane.curvature > 1e-4f ? std::sqrt(SpeedPlanner::kLateralAcceleration / lane.curvature)
                                  : SpeedPlanner::kUnlimitedCruise;
}

// The fastest a car may go `distance` before a place it must pass at `speed`.
float Approach(float speed, float distance) {
    return std::sqrt(speed * speed + 2.0f * SpeedPlanner::kDeceleration * std::max(distance, 0.0f));
}

}  // namespace

float SpeedPlanner::Cruise(const LaneGraph& graph, int lane) {
    if (!graph.validLane(lane)) return 0.0f;
    const LaneGraph::Lane& l = graph.lane(lane);
    return l.unlimited ? kUnlimitedCruise : std::max(l.speedLimit, 0.0f);
}

// The lane under the car limits it at once. A later lane limits it only as far as planned braking
// over the distance to its start requires.
float SpeedPlanner::ForBends(const LaneGraph& graph, const LaneNavigation& nav, float reach) {
    if (!nav.placed()) return 0.0f;
    float limit = BendSpeed(graph.lane(nav.lane()));
    float distance = graph.lane(nav.lane()).length - nav.along();
    for (int lane : nav.route()) {
        if (distance > reach) break;
        limit = std::min(limit, Approach(BendSpeed(graph.lane(lane)), distance));
        distance += graph.lane(lane).length;
    }
    return limit;
}

// Solves v * t + v² / 2a = room + leaderSpeed² / 2a for v. With a gap of 22.5 m to a standing
// leader, room is 20 m and the result about 9.9 m/s, whose StoppingDistance is again 20 m.
float SpeedPlanner::BehindLeader(float gap, float leaderSpeed) {
    const float a = kDeceleration, t = kReaction;
    const float room = std::max(gap - TrafficNetwork::kMinGap, 0.0f);
    const float v = -a * t + std::sqrt(a * a * t * t + leaderSpeed * leaderSpeed + 2.0f * a * room);
    return std::max(v, 0.0f);
}

float SpeedPlanner::ToStop(float distance) {
    // The distance is from the car's centre, so half a car and the margin come off: 10.3 m leaves
    // 7 m, which allows 7 m/s.
    const float left = distance - 0.5f * TrafficNetwork::kCarLength - kStopMargin;
    return left > 0.0f ? std::sqrt(2.0f * kDeceleration * left) : 0.0f;
}

float SpeedPlanner::StoppingDistance(float speed) {
    return speed * speed / (2.0f * kDeceleration) + speed * kReaction;
}

SpeedPlanner::Pedals SpeedPlanner::Control(float speed, float target) {
    Pedals p;
    if (target < 0.3f) {
        p.brake = 1.0f;
    } else if (speed > target + 0.5f) {
        p.brake = std::clamp((speed - target) / 2.0f + 0.1f, 0.1f, 1.0f);
    } else {
        p.throttle = std::clamp((target - speed) / 3.0f + 0.2f, 0.0f, 1.0f);
    }
    return p;
}

}  // namespace trafficsim
