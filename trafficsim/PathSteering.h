#pragma once

#include "engine/math/Vector3.h"
#include "trafficsim/SteeringResponse.h"

namespace trafficsim {

// Pure pursuit: the arc from the car through a point ahead on its path, turned into the
// steering value its body needs for that arc.
class PathSteering {
public:
    // How far ahead the aimed-at point lies at `speed` (m/s).
    static float LookAhead(float speed);
    // Steering in -1..1, positive to the right.
    static float Steer(const SteeringResponse& response, const engine::Vector3& position,
                       const engine::Vector3& forward, const engine::Vector3& target, float speed);
};

}  // namespace trafficsim
