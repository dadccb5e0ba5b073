#include "engine/physics/QueryFilter.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool QueryFilter::Accepts(const Collider* collider) const {
    if (!collider) return false;
    if (!hitTriggers && collider->isTrigger()) return false;
    if (ignoreBody && collider->attachedRigidbody() == ignoreBody) return false;
    return (static_cast<unsigned>(layerMask) >> collider->gameObject()->layer()) & 1u;
}

bool QueryFilter::AcceptsObject(const btCollisionObject* object) const {
    const PhysicsTag* tag = PhysicsWorld::TagOf(object);
    if (!tag) return false;
    if (ignoreBody && tag->body == ignoreBody) return false;
    return !tag->collider || Accepts(tag->collider);
}

}  // namespace engine
