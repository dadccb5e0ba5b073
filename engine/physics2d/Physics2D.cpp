/*
 * Static calls forwarded to the 2D physics module of the current runtime. Queries go through Find
 * and give an empty result when there is no module, while gravity and layer settings go through
 * Get, which adds the module when it is not there yet. The trigger switch is kept here rather than
 * in the module, so it is one value for the whole process and is handed over with each query.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/Physics2DModule.h"

namespace engine {

namespace {
bool hitTriggers = true;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
    Physics2DModule* module = Physics2DModule::Find();
    return module ? module->Raycast(origin, direction, distance, layerMask, hitTriggers)
                  : RaycastHit2D{};
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& center, float radius,
                                                     int layerMask) {
    Physics2DModule* module = Physics2DModule::Find();
    return module ? module->OverlapCircle(center, radius, layerMask, hitTriggers)
                  : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    // The module raises the zero radius to 1e-4, so the point is tested as a tiny circle.
    const std::vector<Collider2D*> found = OverlapCircleAll(point, 0.0f, layerMask);
    // The list is sorted by registration id, so of several overlapping colliders the earliest
    // registered wins.
    return found.empty() ? nullptr : found.front();
}

Vector2 Physics2D::gravity() {
    return Physics2DModule::Get()->gravity();
}

void Physics2D::SetGravity(const Vector2& gravity) {
    Physics2DModule::Get()->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2DModule::Get()->layers().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Physics2DModule::Get()->layers().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics2D::queriesHitTriggers() {
    return hitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    hitTriggers = hit;
}

}  // namespace engine
