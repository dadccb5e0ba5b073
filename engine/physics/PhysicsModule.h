#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"

class btTransform;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The runtime's 3D physics: one Bullet world stepped in every fixed step. Before a step it
// brings in what game code moved (a changed Transform::version), runs the wheels, steps, writes
// body poses back into their transforms and then sends the trigger and collision callbacks.
// Colliders and rigidbodies register themselves while they are enabled.
class PhysicsModule final : public RuntimeModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    // The current runtime's physics, or null when nothing physical exists yet.
    static PhysicsModule* Find();
    // The same, created on first use.
    static PhysicsModule* Get();

    void OnFixedStep(float dt) override;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void BodyChanged(Rigidbody* body);

    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    // Below this height a body counts as fallen out of the world (m).
    float killHeight() const { return killHeight_; }
    void SetKillHeight(float height) { killHeight_ = height; }
    PhysicsWorld& world() { return world_; }
    const PhysicsQueries& queries();
    // Brings new colliders and transforms that game code moved into the world now, instead of
    // at the next step (queries see the world as the last step left it otherwise).
    void SyncTransforms();

private:
    void Flush();
    void Place(Collider* collider);
    void Detach(Collider* collider);
    void Rebuild(Rigidbody* body);
    void SyncIn(float dt);
    void SyncBody(Rigidbody* body, float dt);
    void SyncStatic(Collider* collider);
    // Marks what a moved transform carries: its body for the next sync, its static colliders.
    void NoteMoved(Transform* transform, std::vector<Collider*>& statics);
    void MarkMoved(Rigidbody* body);
    // Puts `body` on the list the steps visit.
    void Attend(Rigidbody* body);
    void WatchCollider(Collider* collider, bool on);
    void RestKinematic(Rigidbody* body);
    void WatchBody(Rigidbody* body, bool on);
    void SyncFollower(Collider* collider);
    void RunWheels(float dt);
    void SyncOut(float dt);
    void SettleBody(Rigidbody* body, float dt);
    void StopBody(Rigidbody* body, const char* why);
    void MarkDirty(Collider* collider);
    void MarkDirty(Rigidbody* body);
    void RecordVersions(Rigidbody* body);
    // `frame`: the body's pose in the world, as FrameOf gives it.
    void SyncChildren(Rigidbody* body, const btTransform& frame);
    Rigidbody* FindBody(const Collider* collider) const;

    PhysicsWorld world_;
    PhysicsQueries queries_;
    ContactReporter reporter_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> live_;  // the attended bodies (SyncIn), in id order
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Transform*> moved_;
    std::vector<Collider*> movedStatics_;
    // What each watched transform carries, so a move is sorted out without asking its object.
    struct Watched {
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
    };
    std::unordered_map<const Transform*, Watched> watched_;
    // Shapes of detached colliders stay alive until the compounds that used them are rebuilt.
    std::vector<std::shared_ptr<btCollisionShape>> retiredShapes_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    float killHeight_ = -1000.0f;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
