#pragma once

#include <vector>

#include "engine/math/Vector3.h"

// A path on the ground plane: points a car drives through in order, measured in metres from the
// first point. Heights are carried along but every distance is taken flat, as a driver reads a
// map.
class Route {
public:
    Route() = default;
    explicit Route(std::vector<engine::Vector3> points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<engine::Vector3>& points() const { return points_; }
    const engine::Vector3& end() const { return points_.back(); }

    // Where along the route the point nearest to `p` lies, looking no further back than `from`
    // minus a little and no further ahead than `window` metres, so a route that passes near
    // itself does not make the car jump ahead.
    float Progress(const engine::Vector3& p, float from, float window = 60.0f) const;
    // Flat distance from `p` to the route at `along`.
    float Offset(const engine::Vector3& p, float along) const;
    engine::Vector3 PointAt(float along) const;
    // Unit flat direction of the route at `along`.
    engine::Vector3 DirectionAt(float along) const;
    // The highest speed (m/s) at `along` from which a car braking at `braking` m/s² takes every
    // bend of the next `ahead` metres without more than `grip` m/s² of sideways pull, and is
    // down to `endSpeed` where the route ends (what lies beyond is unknown).
    float SpeedLimit(float along, float ahead, float grip, float braking, float endSpeed) const;

private:
    int SegmentAt(float along) const;
    int SegmentAfter(int from, float along) const;

    std::vector<engine::Vector3> points_;
    std::vector<float> cumulative_;  // metres from the start to each point
    // Per segment, worked out once: the speed limit looks at them many times a frame.
    std::vector<engine::Vector3> directions_;
    std::vector<float> yaws_;  // degrees
};
