#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class SparseDynamicsWorld;
struct PhysicsTag;

// The Bullet world and the rules of who may touch whom: the layer matrix (checked per collider,
// also inside compounds), no contact of a body with itself, and, as the game expects, no contact
// between two things that do not move unless one of them is a trigger on a rigidbody.
class PhysicsWorld {
public:
    // Marks the probe shape of an overlap query, which may touch every compound child.
    static constexpr int QueryShapeIndex = 0x5155;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics();
    SparseDynamicsWorld& sparse() { return *dynamics_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    LayerCollisionMatrix& layers() { return layers_; }
    const LayerCollisionMatrix& layers() const { return layers_; }

    void AddBody(btRigidBody* body);
    void RemoveBody(btRigidBody* body);
    // A static object sleeps so the broadphase leaves it alone until it is moved.
    void AddStatic(btCollisionObject* object);
    // A standalone collider that follows a rigidbody (triggers, triangle meshes).
    void AddFollower(btCollisionObject* object);
    void RemoveObject(btCollisionObject* object);
    void Step(float dt);

    // Whether two objects may interact at all, and two colliders in particular.
    bool MayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    bool CollidersMayTouch(const Collider* a, const Collider* b) const;

    // The collider behind a hit on `object`; `childIndex` picks a compound's child.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static const PhysicsTag* TagOf(const btCollisionObject* object);

private:
    class Dispatcher;
    class BroadphaseFilter;

    LayerCollisionMatrix layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SparseDynamicsWorld> dynamics_;
};

}  // namespace engine
