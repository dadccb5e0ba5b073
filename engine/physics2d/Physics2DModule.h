/*
 * Declares the hub between the 2D components and Box2D. Add, Remove and Changed calls keep lists
 * of plain component pointers and queues of those needing work, and Flush empties the queues
 * before a step or query uses the world. The module does not own the components, so each has to be
 * removed before it is destroyed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics2d/ContactReporter2D.h"
#include "engine/physics2d/RaycastHit2D.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class HingeJoint2D;
class Rigidbody2D;

// The runtime's 2D physics: a Box2D world in the x-y plane, stepped in every fixed step. Like the
// 3D module it takes in what game code moved, steps, writes poses back and then sends the 2D
// trigger and collision callbacks. Components register themselves while enabled.
class Physics2DModule final : public RuntimeModule {
public:
    Physics2DModule();
    // Defined where Filter, Goodbyes and b2World are complete types, which unique_ptr needs to
    // delete them.
    ~Physics2DModule() override;

    // Null when there is no current runtime or it has no such module; Get adds the module instead.
    static Physics2DModule* Find();
    static Physics2DModule* Get();

    void OnFixedStep(float dt) override;

    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void ColliderChanged(Collider2D* collider);
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddJoint(HingeJoint2D* joint);
    void RemoveJoint(HingeJoint2D* joint);
    void JointChanged(HingeJoint2D* joint);

    Vector2 gravity() const;
    void SetGravity(const Vector2& gravity);
    LayerCollisionMatrix& layers() { return layers_; }
    // Pending changes are not in the world until Flush has run.
    b2World& world() { return *world_; }

    RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance,
                         int layerMask, bool hitTriggers);
    std::vector<Collider2D*> OverlapCircle(const Vector2& center, float radius, int layerMask,
                                           bool hitTriggers);
    void Flush();

private:
    class Filter;
    class Goodbyes;

    Rigidbody2D* FindBody(const Collider2D* collider) const;
    void Place(Collider2D* collider);
    void Unplace(Collider2D* collider);
    bool StillOnItsBody(const Collider2D* collider) const;
    void BuildJoint(HingeJoint2D* joint);
    void DropJoint(HingeJoint2D* joint);
    b2Body* Ground();
    void SyncIn(float dt);
    void SyncBody(Rigidbody2D* body, float dt);
    void SyncOut();
    void Record(Rigidbody2D* body);
    void MarkDirty(Collider2D* collider);
    void MarkDirty(HingeJoint2D* joint);
    void JointsOf(Rigidbody2D* body);

    // The order of these four matters. The filter refers to the matrix, and the world points to
    // the filter and the listener; members are destroyed in reverse, so the world goes first.
    LayerCollisionMatrix layers_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbyes> goodbyes_;
    std::unique_ptr<b2World> world_;
    ContactReporter2D reporter_;
    // Owned by the world and null until a hinge first needs it.
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    // A component is queued here once at most, guarded by its own dirty flag.
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<Rigidbody2D*> dirtyBodies_;
    std::vector<HingeJoint2D*> dirtyJoints_;
    // Shared by bodies and colliders. It is raised before use, so ids start at 1, and registering
    // again gives a new one.
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
