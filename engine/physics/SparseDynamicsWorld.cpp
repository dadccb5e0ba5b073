#include "engine/physics/SparseDynamicsWorld.h"

#include <new>

#include "engine/physics/SparseIslandManager.h"

namespace engine {

namespace {

bool Static(const btCollisionObject* object) {
    return object->isStaticObject() && !object->isKinematicObject() && !btRigidBody::upcast(object);
}

bool SleepingStatic(const btCollisionObject* object) {
    return Static(object) && object->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

SparseDynamicsWorld::SparseDynamicsWorld(btDispatcher* dispatcher,
                                         btBroadphaseInterface* broadphase,
                                         btConstraintSolver* solver,
                                         btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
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
        if (!SleepingStatic(m_collisionObjects[i])) movers_.push_back(m_collisionObjects[i]);
    }
    return movers_;
}

void SparseDynamicsWorld::updateAabbs() {
    const auto& objects = movers();
    for (int i = 0; i < objects.size(); ++i) {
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
    btDiscreteDynamicsWorld::removeRigidBody(body);
    moversDirty_ = true;
}

}  // namespace engine
