/*
 * Makes one pass over a district's waypoints and keeps the nearest one inside a cone around the
 * car's forward axis.
 */
#include "traffic/AITargetContainer.h"

#include <limits>

#include "engine/core/Transform.h"

engine::Transform* AITargetContainer::GetCloseCheckpoint(const engine::Transform& carFrom) const {
    const engine::Vector3 from = carFrom.position();
    const engine::Vector3 forward = carFrom.forward();
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : waypoints) {
        engine::Transform* w = ref.get();
        if (!w) continue;
        const engine::Vector3 to = w->position() - from;
        if (engine::Vector3::Angle(to, forward) > aheadAngle) continue;
        const float d = to.magnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = w;
        }
    }
    if (best) return best;
    // The fallback may lie behind the car, and it is null too when the first reference is empty.
    return waypoints.empty() ? nullptr : waypoints.front().get();
}
