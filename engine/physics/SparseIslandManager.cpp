/*
 * Gives the dynamic movers consecutive union-find indices before the islands are joined, then
 * writes each one's island back to it afterwards. Both passes must see the same movers in the same
 * order, because the index is counted afresh in each.
 */
#include "engine/physics/SparseIslandManager.h"

#include "engine/physics/SparseDynamicsWorld.h"

namespace engine {

void SparseIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    const auto& movers = static_cast<SparseDynamicsWorld*>(world)->movers();
    int index = 0;
    for (int i = 0; i < movers.size(); ++i) {
        btCollisionObject* object = movers[i];
        // Static and kinematic movers take no index: for a kinematic body followed by two dynamic
        // ones, the dynamic ones get 0 and 1.
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(btScalar(1.0));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void SparseIslandManager::storeIslandActivationState(btCollisionWorld* world) {
    const auto& movers = static_cast<SparseDynamicsWorld*>(world)->movers();
    int index = 0;
    for (int i = 0; i < movers.size(); ++i) {
        btCollisionObject* object = movers[i];
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(getUnionFind().find(index));
            // Islands are built from indices into the world's whole object array.
            getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        } else {
            object->setIslandTag(-1);
            object->setCompanionId(-2);
        }
    }
}

}  // namespace engine
