/*
 * Chooses waypoints for a car in a network split into containers. The first comes from the
 * container with the nearest centre, and later ones are drawn from the current waypoint's
 * connections, preferring those not too far off the car's heading.
 */
#include "traffic/AITargetAllContainer.h"

#include <algorithm>
#include <limits>

#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "traffic/AITargetContainer.h"
#include "traffic/AITargetOne.h"

namespace {

// A null waypoint counts as outside; one straight to the side, at 90 degrees, is still within the
// limit.
bool Within(const AITargetOne* c, const engine::Transform& car) {
    return c && engine::Vector3::Angle(c->transform()->position() - car.position(),
                                       car.forward()) <= AITargetAllContainer::turnLimit;
}

}  // namespace

engine::Transform* AITargetAllContainer::GetCloseCheckpoint(
    const engine::Transform& carFrom) const {
    const AITargetContainer* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : AllContainers) {
        const AITargetContainer* c = ref.get();
        // Containers without a centre cannot be measured and are skipped; if none is left the
        // result is null.
        if (!c || !c->Center) continue;
        const float d = engine::Vector3::Distance(c->Center->position(), carFrom.position());
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest ? nearest->GetCloseCheckpoint(carFrom) : nullptr;
}

engine::Transform* AITargetAllContainer::GetNextCheckpoint(engine::Transform* t,
                                                           const engine::Transform& carFrom) const {
    const AITargetOne* one = t ? t->GetComponent<AITargetOne>() : nullptr;
    const int n =
        one ? std::min(one->nbConnections, static_cast<int>(one->allConnections.size())) : 0;
    if (n <= 0) {
        // A dead end of the network: the suspect keeps circling this waypoint.
        engine::Debug::LogWarning("AITargetAllContainer: waypoint without connections");
        return t;
    }
    const auto& all = one->allConnections;
    const int a = Utils::nbRandom(n);
    AITargetOne* c = all[a].get();
    // With three connections and a draw of 2, the order tried is 2, 0, 1. The last pick is taken
    // without checking its angle.
    if (!Within(c, carFrom)) c = a + 1 < n ? all[a + 1].get() : all[0].get();
    if (!Within(c, carFrom)) c = a + 2 < n ? all[a + 2].get() : (n > 1 ? all[1].get() : c);
    return c ? c->transform() : t;
}
