#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// Where a wheel touches the ground, as WheelCollider::GetGroundHit reports it. Slips are
// signed: forward positive while driving harder than the tyre holds, sideways positive to the
// right; magnitudes above the friction curves' extremum slip mean the tyre is sliding.
struct WheelHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

}  // namespace engine
