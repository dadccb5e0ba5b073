#pragma once

#include "engine/math/Vector3.h"

// Where point 2 lies seen from point 1 looking along a heading: the bearing (degrees, -180..180,
// positive to the right), the elevation and the distances. Fields hold the last computation.
class Param2Point {
public:
    float angleXZ = 0.0f;
    float angleXY = 0.0f;  // negative when point 2 is above point 1
    float distanceXZ = 0.0f;
    float distanceY = 0.0f;  // point 2 minus point 1
    engine::Vector3 vDiff;

    // initAngle is the viewer's heading (yaw) in degrees.
    void calculParam(const engine::Vector3& p1, const engine::Vector3& p2, float initAngle);
    float maxDistance() const;
};
