#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {

// Bullet's island manager over the movers of a SparseDynamicsWorld only. What its two passes do
// to a sleeping static object (island tag -1, companion -2, hit fraction 1) is done once, when the
// object enters the world (SparseDynamicsWorld::addCollisionObject), and never changes after.
class SparseIslandManager final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
};

}  // namespace engine
