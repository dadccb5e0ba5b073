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

// A rigidbody's compound is only worth a narrowphase test when one of its colliders could be
// reported: a ground ray passing down through a car would otherwise test every part of it.
bool QueryFilter::AcceptsObject(const btCollisionObject* object) const {
    const PhysicsTag* tag = PhysicsWorld::TagOf(object);
    if (!tag) return false;
    if (ignoreBody && tag->body == ignoreBody) return false;
    if (tag->collider) return Accepts(tag->collider);
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape || !shape->isCompound()) return true;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        if (Accepts(static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer())))
            return true;
    }
    return false;
}

}  // namespace engine
