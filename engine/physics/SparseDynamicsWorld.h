#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world with its sweeps over every collision object limited to the objects that
// can change. A city has thousands of static colliders that sleep for good (they are never
// activated), and Bullet would otherwise visit each of them in four loops every step: bounds,
// kinematic state and the two island passes. The movers are visited in the world's own order, so
// the work done, and its order, is exactly Bullet's.
class SparseDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    SparseDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                        btConstraintSolver* solver, btCollisionConfiguration* configuration);
    ~SparseDynamicsWorld() override;

    // Everything but the sleeping static objects, in the order of the world's object array.
    const btAlignedObjectArray<btCollisionObject*>& movers();

    void updateAabbs() override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    btAlignedObjectArray<btCollisionObject*> movers_;
    bool moversDirty_ = true;
};

}  // namespace engine
