#include "core/Param2Point.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float radToDeg = 57.29578f;

// Clockwise from +z, 0..360 degrees.
float Bearing(float dx, float dz, float distanceXZ) {
    float b = 0.0f;
    if (dx != 0.0f) {
        // Rounding can put the ratio a hair outside [-1, 1], where acos has no answer.
        b = std::acos(std::clamp(dz / distanceXZ, -1.0f, 1.0f)) * radToDeg;
    } else {
        b = dz <= 0.0f ? 180.0f : 0.0f;
    }
    return dx < 0.0f ? 360.0f - b : b;
}

}  // namespace

void Param2Point::calculParam(const engine::Vector3& p1, const engine::Vector3& p2,
                              float initAngle) {
    vDiff = p2 - p1;
    distanceXZ = std::sqrt(vDiff.x * vDiff.x + vDiff.z * vDiff.z);
    distanceY = vDiff.y;
    if (distanceXZ == 0.0f || !std::isfinite(distanceXZ)) {
        angleXZ = 0.0f;
        angleXY = 0.0f;
        return;
    }
    float b = Bearing(vDiff.x, vDiff.z, distanceXZ) - initAngle;
    // A heading outside 0..360 would leave the two corrections below short of -180..180.
    b = std::isfinite(b) ? std::fmod(b, 360.0f) : 0.0f;
    if (b > 180.0f) b -= 360.0f;
    if (b < -180.0f) b += 360.0f;
    angleXZ = b;
    angleXY = -std::atan(distanceY / distanceXZ) * radToDeg;
}

float Param2Point::maxDistance() const {
    return std::max(distanceXZ, std::fabs(distanceY));
}
