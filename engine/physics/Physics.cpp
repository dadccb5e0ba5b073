/*
 * Forwards static physics calls to the current PhysicsModule, which is looked up again on each
 * call. Queries pack the layer mask and the resolved trigger choice into a QueryFilter; with no
 * module they report no hit or an empty list. Gravity and the layer settings go through Get
 * instead and have no such fallback.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsModule.h"

namespace engine {

namespace {

// Kept here and not in the module, so it can be set before a module exists and is shared by
// whatever module is current.
bool hitTriggersByDefault = true;

QueryFilter FilterFor(int layerMask, bool hitTriggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = hitTriggers;
    return filter;
}

}  // namespace

bool Physics::HitTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        // UseGlobal lands here. The flag is read at the time of the query, so a change applies
        // from the next query on.
        default:
            return hitTriggersByDefault;
    }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsModule* module = PhysicsModule::Find();
    // The null last argument asks only whether something was hit.
    return module &&
           module->queries().Raycast(origin, direction, maxDistance,
                                     FilterFor(layerMask, HitTriggers(triggers)), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // With no module, hit is left untouched, so callers should read it only after a true result.
    PhysicsModule* module = PhysicsModule::Find();
    return module && module->queries().Raycast(origin, direction, maxDistance,
                                               FilterFor(layerMask, HitTriggers(triggers)), &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsModule* module = PhysicsModule::Find();
    if (!module) return {};
    return module->queries().RaycastAll(origin, direction, maxDistance,
                                        FilterFor(layerMask, HitTriggers(triggers)));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The unnormalised difference serves as the direction and its length as the range: from
    // (0,0,0) to (3,0,4) the direction is (3,0,4) and the distance 5.
    const Vector3 delta = end - start;
    return Raycast(start, delta, hit, delta.magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsModule* module = PhysicsModule::Find();
    return module &&
           module->queries().SphereCast(origin, radius, direction, maxDistance,
                                        FilterFor(layerMask, HitTriggers(triggers)), &hit);
}

// When the caller names no mask, this searches AllLayers, so it includes the IgnoreRaycastLayer
// that the ray and sphere casts leave out by default.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsModule* module = PhysicsModule::Find();
    if (!module) return {};
    return module->queries().OverlapSphere(center, radius,
                                           FilterFor(layerMask, HitTriggers(triggers)));
}

Vector3 Physics::gravity() {
    return PhysicsModule::Get()->gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsModule::Get()->SetGravity(gravity);
}

// Takes layer indices, not the bit masks that queries take: layer 2 is passed as 2, while its mask
// is 1 << 2, or 4. The order of the two does not matter, and an index outside 0..31 is logged and
// changes nothing.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsModule::Get()->world().layers().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsModule::Get()->world().layers().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::queriesHitTriggers() {
    return hitTriggersByDefault;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    // Queries that pass Ignore or Collide are unaffected.
    hitTriggersByDefault = hit;
}

void Physics::SyncTransforms() {
    if (PhysicsModule* module = PhysicsModule::Find()) module->SyncTransforms();
}

}  // namespace engine
