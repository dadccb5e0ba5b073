#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world with its sweeps over every collision object limited to the objects that
// can change. A city has thousands of static colliders that sleep for good (they are never
// activated) and hundreds of parked cars, kinematic bodies that stand still; Bullet would visit
// each of them in four loops every step: bounds, kinematic state and the two island passes. What
// those visits do to an object that does not change is done once, and the movers are visited in
// the world's own order, so the work done, and its order, is exactly Bullet's.
class SparseDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    SparseDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                        btConstraintSolver* solver, btCollisionConfiguration* configuration);
    ~SparseDynamicsWorld() override;

    // Everything but the sleeping static objects and the resting kinematic bodies, in the order
    // of the world's object array.
    const btAlignedObjectArray<btCollisionObject*>& movers();

    // A kinematic body at rest: its pose has not changed for two steps, so its bounds and the
    // velocity Bullet works out from its last two poses stay what they are, and the island passes
    // give it the same marks every step. It is left out of the sweeps until it is woken, which
    // must happen before it moves (or leaves the world).
    void Rest(btRigidBody& body);
    void Wake(btRigidBody& body);
    static bool resting(const btCollisionObject& object) {
        return object.getUserIndex2() == restingMark;
    }

    void updateAabbs() override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    static constexpr int restingMark = 0x7e57;

    // The tree broadphase moves a proxy that was not updated for a step from its moving set to
    // its fixed one. A resting body is never updated, yet Bullet would update it every step with
    // the same bounds and so keep it among the moving: its proxy is taken off the broadphase's
    // lists of recent updates while it rests, and put back when it wakes.
    void Unlist(btBroadphaseProxy* handle);
    void Relist(btBroadphaseProxy* handle);

    btDbvtBroadphase* tree_ = nullptr;  // the broadphase, when it is Bullet's tree broadphase
    btAlignedObjectArray<btCollisionObject*> movers_;
    bool moversDirty_ = true;
};

}  // namespace engine
