/*
 * Keeps the torque points sorted by engine speed and interpolates between neighbours, scanning
 * from the low end. A curve without points gives full torque.
 */
#include "vehiclekit/EngineTorqueCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

// A petrol engine: soft at idle, flat through the middle, falling off towards the limiter.
EngineTorqueCurve::EngineTorqueCurve()
    : points_{{0.0f, 0.6f}, {0.3f, 0.85f}, {0.6f, 1.0f}, {0.85f, 0.95f}, {1.0f, 0.8f}} {}

EngineTorqueCurve::EngineTorqueCurve(std::vector<Point> points) : points_(std::move(points)) {
    std::sort(points_.begin(), points_.end(),
              [](const Point& a, const Point& b) { return a.rpm < b.rpm; });
}

float EngineTorqueCurve::Evaluate(float rpmFraction) const {
    if (points_.empty()) return 1.0f;
    if (rpmFraction <= points_.front().rpm) return points_.front().torque;
    // With the default points, 0.45 lies halfway between 0.3 and 0.6 and gives 0.925, halfway
    // between 0.85 and 1.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        if (rpmFraction <= b.rpm) {
            return b.rpm > a.rpm ? engine::Mathf::Lerp(a.torque, b.torque,
                                                       (rpmFraction - a.rpm) / (b.rpm - a.rpm))
                                 : b.torque;
        }
    }
    // Reached above the last point, and by a NaN, which fails every comparison above.
    return points_.back().torque;
}
