/*
 * Walks the pool once and returns at the first full match, carrying the best fallback along in
 * `candidate`.
 */
#include "missions/ArrestTarget.h"

#include <cmath>

#include "core/Param2Point.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "traffic/TrafficCar.h"

bool ArrestTarget::Eligible(const TrafficCar* car) {
    return car && car->CanBeArrested && car->gameObject()->activeInHierarchy();
}

TrafficCar* ArrestTarget::Find(const std::vector<TrafficCar*>& pool, int start,
                               const engine::Vector3& playerPosition, float playerYaw) {
    const int count = static_cast<int>(pool.size());
    if (count == 0) return nullptr;
    // The remainder of a negative number is negative in C++: start -1 with 5 cars gives -1, then
    // 4, the last car.
    start = ((start % count) + count) % count;
    TrafficCar* candidate = nullptr;
    float best = noCandidateAngle;
    Param2Point where;
    for (int k = 0; k < count; ++k) {
        TrafficCar* car = pool[(start + k) % count];
        if (!Eligible(car)) continue;
        // The last resort. `best` stays at 180, so a car going the same way can still replace it.
        if (!candidate) candidate = car;
        const engine::Transform* pose = car->transform();
        where.calculParam(playerPosition, pose->position(), playerYaw);
        const float heading =
            std::fabs(engine::Mathf::DeltaAngle(playerYaw, pose->eulerAngles().y));
        const float bearing = std::fabs(where.angleXZ);
        if (heading >= sameWayHeading) continue;
        if (bearing < aheadAngle && where.distanceXZ > minDistance) return car;
        // The strict comparison keeps the earlier car of the walk when two are equally far off the
        // heading.
        if (bearing < best) {
            candidate = car;
            best = bearing;
        }
    }
    return candidate;
}
