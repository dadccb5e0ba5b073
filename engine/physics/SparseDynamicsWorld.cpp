/*
 * Keeps Bullet's bounds and kinematic sweeps to a cached list of movers instead of the whole
 * object array. Adding, removing, resting or waking an object only sets a dirty flag, and the next
 * call to movers() filters the array again. The island manager installed by the constructor walks
 * the same list. A body's resting mark sits in its user index 2, and Rest and Wake change that
 * mark together with the body's place in the tree broadphase's lists.
 */
#include "engine/physics/SparseDynamicsWorld.h"

#include <new>

#include "engine/physics/SparseIslandManager.h"

namespace engine {

namespace {

// Bullet also flags a rigid body without mass as static; the upcast keeps such a body out of this
// test, so only plain collision objects pass.
bool Static(const btCollisionObject* object) {
    return object->isStaticObject() && !object->isKinematicObject() && !btRigidBody::upcast(object);
}

bool Quiet(const btCollisionObject* object) {
    return (Static(object) && object->getActivationState() == ISLAND_SLEEPING) ||
           SparseDynamicsWorld::resting(*object);
}

}  // namespace

SparseDynamicsWorld::SparseDynamicsWorld(btDispatcher* dispatcher,
                                         btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver,
                                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      tree_(dynamic_cast<btDbvtBroadphase*>(broadphase)) {
    // The base constructor placed its own manager in aligned memory and its destructor frees it
    // the same way, so the replacement must be allocated and constructed to match.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(SparseIslandManager), 16);
    m_islandManager = new (memory) SparseIslandManager();
}

SparseDynamicsWorld::~SparseDynamicsWorld() = default;

const btAlignedObjectArray<btCollisionObject*>& SparseDynamicsWorld::movers() {
    if (!moversDirty_) return movers_;
    moversDirty_ = false;
    movers_.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        if (!Quiet(m_collisionObjects[i])) movers_.push_back(m_collisionObjects[i]);
    }
    return movers_;
}

// What the island passes leave on a kinematic body every step; they no longer visit it.
void SparseDynamicsWorld::Rest(btRigidBody& body) {
    // A second Rest must stop here: Unlist on a proxy whose links are already null would take it
    // for the list head and empty the whole list.
    if (resting(body) || !body.isKinematicObject()) return;
    body.setUserIndex2(restingMark);
    body.setIslandTag(-1);
    body.setCompanionId(-2);
    body.setHitFraction(btScalar(1.0));
    Unlist(body.getBroadphaseHandle());
    moversDirty_ = true;
}

void SparseDynamicsWorld::Wake(btRigidBody& body) {
    // Relisting a proxy that is still at the head of its list would link it to itself, so a body
    // that is not resting is left alone.
    if (!resting(body)) return;
    body.setUserIndex2(0);
    Relist(body.getBroadphaseHandle());
    moversDirty_ = true;
}

void SparseDynamicsWorld::Unlist(btBroadphaseProxy* handle) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    // STAGECOUNT marks a proxy already in the fixed set, which is where a resting body belongs.
    if (!tree_ || !proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return;
    btDbvtProxy*& list = tree_->m_stageRoots[proxy->stage];
    // A proxy without a predecessor is the head, so the list's root has to move on to its
    // successor.
    if (proxy->links[0]) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else {
        list = proxy->links[1];
    }
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    proxy->links[0] = proxy->links[1] = nullptr;
}

// Back on the list its stage names, where the broadphase's next update of it looks for it.
void SparseDynamicsWorld::Relist(btBroadphaseProxy* handle) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    if (!tree_ || !proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return;
    btDbvtProxy*& list = tree_->m_stageRoots[proxy->stage];
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

void SparseDynamicsWorld::updateAabbs() {
    const auto& objects = movers();
    for (int i = 0; i < objects.size(); ++i) {
        // The force flag brings in inactive movers, but quiet objects are skipped even then.
        if (m_forceUpdateAllAabbs || objects[i]->isActive()) updateSingleAabb(objects[i]);
    }
}

void SparseDynamicsWorld::saveKinematicState(btScalar timeStep) {
    const auto& objects = movers();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

// A static object settles at once into what the island passes would leave it with.
void SparseDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (Static(object)) {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(btScalar(1.0));
    }
    moversDirty_ = true;
}

void SparseDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    // Wake comes first because destroying the proxy unlinks it from its stage list, which goes
    // wrong while its links are cleared.
    if (btRigidBody* body = btRigidBody::upcast(object)) Wake(*body);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    moversDirty_ = true;
}

void SparseDynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    moversDirty_ = true;
}

void SparseDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    moversDirty_ = true;
}

void SparseDynamicsWorld::removeRigidBody(btRigidBody* body) {
    // Bullet's removal of a rigid body does not pass through the removeCollisionObject override,
    // so the body is woken here as well.
    Wake(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
    moversDirty_ = true;
}

}  // namespace engine
