#pragma once

#include <vector>

// Engine torque against engine speed, both as fractions: x is rpm / maximum rpm, y is the share
// of the peak torque. Straight lines between the points, flat beyond the ends.
class EngineTorqueCurve {
public:
    struct Point {
        float rpm;
        float torque;
    };

    EngineTorqueCurve();
    explicit EngineTorqueCurve(std::vector<Point> points);

    float Evaluate(float rpmFraction) const;
    const std::vector<Point>& points() const { return points_; }

private:
    std::vector<Point> points_;
};
