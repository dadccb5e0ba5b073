/*
 * Computes a steering value from the circle that leaves the car along its heading and passes
 * through the target. Height is ignored.
 */
#include "trafficsim/PathSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace trafficsim {

// At 10 m/s this gives 2.5 + 4.5 = 7 m; the lower bound holds below about 3.3 m/s, the upper one
// above about 21 m/s.
float PathSteering::LookAhead(float speed) {
    return std::clamp(2.5f + 0.45f * speed, 4.0f, 12.0f);
}

float PathSteering::Steer(const SteeringResponse& response, const engine::Vector3& position,
                          const engine::Vector3& forward, const engine::Vector3& target,
                          float speed) {
    const float dx = target.x - position.x, dz = target.z - position.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float flen = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (distance < 0.01f || flen < 1e-4f) return 0.0f;
    const float fx = forward.x / flen, fz = forward.z / flen;
    // Positive when the target lies to the right (yaw grows from +z towards +x).
    const float sinAlpha = (fz * dx - fx * dz) / distance;
    const float cosAlpha = (fx * dx + fz * dz) / distance;
    // Behind the car the arc degenerates: turn fully towards the target's side.
    if (cosAlpha < 0.0f) return sinAlpha >= 0.0f ? 1.0f : -1.0f;
    // A target 10 m away at 30 degrees to the right gives 2 * 0.5 / 10 = 0.1, a circle of 10 m
    // radius.
    const float curvature = 2.0f * sinAlpha / distance;
    float steer = 0.0f;
    if (response.kind == SteeringResponse::Kind::WheelAngle) {
        const float angle = std::atan(curvature * response.wheelBase) * engine::Mathf::Rad2Deg;
        steer = response.maxAngle > 0.0f ? angle / response.maxAngle : 0.0f;
    } else {
        // The speed floor of 1 m/s keeps a standing car's steering from dropping to zero.
        const float yawRate = curvature * std::max(speed, 1.0f) * engine::Mathf::Rad2Deg;
        steer = response.yawRate > 0.0f ? yawRate / response.yawRate : 0.0f;
    }
    return std::clamp(steer, -1.0f, 1.0f);
}

}  // namespace trafficsim
