#pragma once

namespace trafficsim {

// How the body the driver steers answers its steering value: by a wheel angle (a car on
// wheels) or by a yaw rate (a body that turns itself). The body tells its driver, so one
// driver steers either kind along the same path.
struct SteeringResponse {
    enum class Kind { WheelAngle, YawRate };

    Kind kind = Kind::WheelAngle;
    float maxAngle = 45.0f;  // degrees of wheel angle at steering 1
    float wheelBase = 2.6f;  // m
    float yawRate = 150.0f;  // degrees per second at steering 1
};

}  // namespace trafficsim
