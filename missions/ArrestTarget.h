#pragma once

#include <vector>

#include "engine/math/Vector3.h"

class TrafficCar;

// Picks the suspect of an arrest call among the pooled traffic cars: the first car of the walk
// that is ahead of the player (within 50 degrees), more than 25 m away and driving roughly the
// same way; failing that, the one most nearly ahead of those driving the same way; failing
// that, the first eligible car of the walk. Only active cars that may be arrested take part.
class ArrestTarget {
public:
    static constexpr float aheadAngle = 50.0f;       // degrees either side of the heading
    static constexpr float minDistance = 25.0f;      // m: nearer is too close to start a call
    static constexpr float sameWayHeading = 100.0f;  // degrees of heading difference
    static constexpr float noCandidateAngle = 180.0f;

    // The walk starts at `start` and wraps around; `pool` entries may be null. Null when no car
    // takes part.
    static TrafficCar* Find(const std::vector<TrafficCar*>& pool, int start,
                            const engine::Vector3& playerPosition, float playerYaw);

    static bool Eligible(const TrafficCar* car);
};
