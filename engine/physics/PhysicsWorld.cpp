/*
 * Wraps a Bullet world and decides which pairs may collide. The same rule, MayTouch, is asked by
 * the broadphase filter when bounds meet and by the dispatcher before the narrowphase. Both see
 * whole objects, so a rigidbody's compound passes without a layer check and ChildPairAllowed
 * applies the layers to its children. Objects are recognised by the PhysicsTag behind their user
 * pointer, child shapes by a Collider pointer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GriddedBroadphase.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SparseDynamicsWorld.h"

namespace engine {

namespace {

// Bullet asks about compound children through a global hook without context; the world that is
// stepping or answering a query puts itself here first.
const PhysicsWorld* activeWorld = nullptr;

// Bullet skips the child pair when this returns false. The probe index is tested first, because a
// shape without a collider pointer is refused further down. With no active world the layers are
// not consulted.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    if (a->getUserIndex() == PhysicsWorld::QueryShapeIndex ||
        b->getUserIndex() == PhysicsWorld::QueryShapeIndex) {
        return true;
    }
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return false;
    return !activeWorld || activeWorld->CollidersMayTouch(ca, cb);
}

// A tag that names a collider does not count as dynamic, even when its rigidbody is not kinematic.
bool IsDynamicBody(const PhysicsTag& tag) {
    return !tag.collider && tag.body && !tag.body->isKinematic();
}

bool IsTrigger(const PhysicsTag& tag) {
    return tag.collider && tag.collider->isTrigger();
}

}  // namespace

class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
        : btCollisionDispatcher(configuration), world_(world) {}

    // Checked every step, so a layer change takes effect on pairs that already overlap.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && world_.MayTouch(a, b);
    }

private:
    const PhysicsWorld& world_;
};

class PhysicsWorld::BroadphaseFilter final : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const PhysicsWorld& world) : world_(world) {}

    // On the pair cache this replaces Bullet's group and mask test, so the filter groups given in
    // AddStatic and AddFollower do not decide pairs there.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return world_.MayTouch(static_cast<const btCollisionObject*>(a->m_clientObject),
                               static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

// The dispatcher and filter only store the reference to the unfinished world. Members are
// destroyed in reverse, so dynamics_ goes before the parts it points to.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<GriddedBroadphase>()),
      filter_(std::make_unique<BroadphaseFilter>(*this)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<SparseDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                      solver_.get(), configuration_.get())) {
    // Both hooks are process-wide: the first serves a compound against a single shape, the second
    // two compounds.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Only moving objects get new bounds each step; static ones are updated when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    // Rigidbody::ApplySettings gives each body its own gravity instead.
    dynamics_->setGravity(btVector3(0, 0, 0));
}

PhysicsWorld::~PhysicsWorld() {
    // The hooks stay installed after this world is gone, so a stale pointer here would be
    // dereferenced by ChildPairAllowed.
    if (activeWorld == this) activeWorld = nullptr;
    // Objects are removed, not deleted. Counting down keeps the index valid while the array
    // shrinks.
    for (int i = dynamics_->getNumCollisionObjects() - 1; i >= 0; --i) {
        dynamics_->removeCollisionObject(dynamics_->getCollisionObjectArray()[i]);
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() {
    return *dynamics_;
}

void PhysicsWorld::AddBody(btRigidBody* body) {
    dynamics_->addRigidBody(body);
}

void PhysicsWorld::RemoveBody(btRigidBody* body) {
    dynamics_->removeRigidBody(body);
}

void PhysicsWorld::AddStatic(btCollisionObject* object) {
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    dynamics_->addCollisionObject(object, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter);
    object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::AddFollower(btCollisionObject* object) {
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    dynamics_->addCollisionObject(object, btBroadphaseProxy::KinematicFilter,
                                  btBroadphaseProxy::AllFilter);
    // It must stay active, or its bounds would stop being refreshed while it follows its body.
    object->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::RemoveObject(btCollisionObject* object) {
    dynamics_->removeCollisionObject(object);
}

void PhysicsWorld::Step(float dt) {
    activeWorld = this;
    dynamics_->stepSimulation(dt, 0);
    // Queries between steps must see bodies where the step left them.
    dynamics_->updateAabbs();
}

bool PhysicsWorld::MayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    const PhysicsTag* ta = TagOf(a);
    const PhysicsTag* tb = TagOf(b);
    if (!ta || !tb) return true;
    if (ta->body && ta->body == tb->body) return false;
    // Two objects that are not dynamic need a trigger on one side and a rigidbody on either side,
    // not necessarily the same one. A static trigger against a static wall fails the body test;
    // against a kinematic compound it passes.
    if (!IsDynamicBody(*ta) && !IsDynamicBody(*tb)) {
        if (!IsTrigger(*ta) && !IsTrigger(*tb)) return false;
        if (!ta->body && !tb->body) return false;
    }
    if (ta->collider && tb->collider) return CollidersMayTouch(ta->collider, tb->collider);
    return true;
}

bool PhysicsWorld::CollidersMayTouch(const Collider* a, const Collider* b) const {
    return layers_.Collides(a->gameObject()->layer(), b->gameObject()->layer());
}

const PhysicsTag* PhysicsWorld::TagOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsTag*>(object->getUserPointer()) : nullptr;
}

// A tag with a collider answers at once and childIndex is ignored. Otherwise the index must lie
// inside the compound: with three children, -1 and 3 give null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const PhysicsTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

}  // namespace engine
