/*
 * Couples game objects to a Bullet world: components register here, and their transforms and
 * Bullet objects are kept in step. Structural changes are only queued as dirty; Flush drains both
 * queues, placing colliders first and then rebuilding the bodies whose compounds changed. In a
 * fixed step, moves from game code flow in through SyncIn, the world advances, and SettleBody
 * writes the result back to the transforms. Transform versions tell the two directions apart:
 * whoever has dealt with a pose records its version, so the module does not take its own writes
 * for moves. Bodies hold colliders as compound children, separate followers or wheels.
 */
#include "engine/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SparseDynamicsWorld.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Beyond this distance from the origin a body has left any city we build (m).
constexpr float WorldLimit = 100000.0f;
// A kinematic body that jumps farther than this in one step was teleported, not moved (m).
constexpr float KinematicTeleport = 5.0f;
// Steps a kinematic body stands still before the world may skip its unchanged state: after one
// step its velocity, from two equal poses, is the same every step.
constexpr int KinematicRestSteps = 2;

// The shape's pose: the centre goes through the whole transform, scale included, while the
// rotation carries no scale. Scale reaches the shape itself through BuildShape, which is why a
// change of scale needs a new shape and not just a new pose.
btTransform PoseOf(const Collider* c) {
    const Transform* t = c->transform();
    return ToBt(t->TransformPoint(c->shapeCenter()), t->rotation());
}

// Bullet puts a body's origin at its centre of mass, so the frame is the transform shifted by that
// offset, turned but not scaled. With the transform at y = 2, no rotation and a centre of mass at
// y = -0.5, the frame sits at y = 1.5. SettleBody undoes this shift.
btTransform FrameOf(const Rigidbody* b) {
    const Transform* t = b->transform();
    return ToBt(t->position() + t->rotation() * b->centerOfMass(), t->rotation());
}

bool Finite(const btTransform& frame) {
    const btQuaternion q = frame.getRotation();
    return FromBt(frame.getOrigin()).isFinite() && std::isfinite(q.x()) && std::isfinite(q.y()) &&
           std::isfinite(q.z()) && std::isfinite(q.w());
}

// Keeps a list sorted by registration id, whatever order the dirty queue places things in: adding
// id 5 to 3, 7 gives 3, 5, 7. The list must already be sorted. Compound child indices and the
// choice of a body's friction follow from this order.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    const auto at = std::lower_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->physicsState().id < b->physicsState().id;
    });
    list.insert(at, item);
}

std::string NameOf(const Component* c) {
    return c->gameObject() ? c->gameObject()->name() : std::string();
}

}  // namespace

// world_ is declared before queries_, so it is already constructed when handed over; keep that
// order in the class.
PhysicsModule::PhysicsModule() : queries_(world_) {}

// The Bullet bodies and collision objects are owned by the components' states, not by the module,
// so each one still in the world has to be taken out before the world goes.
PhysicsModule::~PhysicsModule() {
    for (Rigidbody* b : bodies_) {
        auto& s = b->physicsState();
        WatchBody(b, false);
        if (s.inWorld) world_.RemoveBody(s.body.get());
        s.inWorld = false;
        s.registered = false;
    }
    for (Collider* c : colliders_) {
        auto& s = c->physicsState();
        WatchCollider(c, false);
        if (s.object) world_.RemoveObject(s.object.get());
        s.registered = false;
    }
}

void PhysicsModule::WatchCollider(Collider* collider, bool on) {
    auto& s = collider->physicsState();
    // Calls that change nothing return here, so Transform::Watch is switched on and off in
    // matching pairs.
    if (s.watching == on) return;
    s.watching = on;
    Transform* t = collider->transform();
    t->Watch(on);
    if (on) {
        watched_[t].colliders.push_back(collider);
        return;
    }
    Watched& w = watched_[t];
    std::erase(w.colliders, collider);
    // Colliders and a body on the same transform share one entry; it goes only when neither is
    // left.
    if (w.colliders.empty() && !w.body) watched_.erase(t);
}

void PhysicsModule::WatchBody(Rigidbody* body, bool on) {
    auto& s = body->physicsState();
    if (s.watching == on) return;
    s.watching = on;
    Transform* t = body->transform();
    t->Watch(on);
    Watched& w = watched_[t];
    w.body = on ? body : nullptr;
    if (!on && w.colliders.empty()) watched_.erase(t);
}

PhysicsModule* PhysicsModule::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetModule<PhysicsModule>() : nullptr;
}

// Creating the module needs a current runtime; only Find copes without one.
PhysicsModule* PhysicsModule::Get() {
    if (PhysicsModule* found = Find()) return found;
    return Runtime::Current()->AddModule(std::make_unique<PhysicsModule>());
}

void PhysicsModule::OnFixedStep(float dt) {
    // Written as a negated comparison so that NaN is refused too. SyncBody divides by dt, so zero
    // must not get through.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // SyncIn relies on compounds that match the children lists, so queued changes go in first. It
    // can queue more itself, such as a collider whose scale changed, and the second Flush puts
    // those in before the wheels cast rays and the world steps.
    Flush();
    SyncIn(dt);
    Flush();
    RunWheels(dt);
    world_.Step(dt);
    SyncOut(dt);
    reporter_.Collect(world_);
    reporter_.Dispatch();
}

// --- registration -------------------------------------------------------------------------

void PhysicsModule::AddCollider(Collider* collider) {
    auto& s = collider->physicsState();
    if (s.registered) return;
    s.registered = true;
    // One counter serves colliders and bodies and only counts up, so an id is not handed out
    // twice. A component that registers again gets a new id and moves to the end of the id order.
    s.id = ++nextId_;
    s.slot = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
    MarkDirty(collider);
}

void PhysicsModule::RemoveCollider(Collider* collider) {
    auto& s = collider->physicsState();
    if (!s.registered) return;
    Detach(collider);
    s.registered = false;
    if (s.dirty) std::erase(dirtyColliders_, collider);
    s.dirty = false;
    // The list's order means nothing: the last one fills the gap.
    Collider* last = colliders_.back();
    colliders_[static_cast<std::size_t>(s.slot)] = last;
    // With A, B, C in the list, removing A puts C in slot 0. If the removed collider is itself the
    // last one, this writes to its own state, so its slot is reset to -1 only afterwards.
    last->physicsState().slot = s.slot;
    colliders_.pop_back();
    s.slot = -1;
    reporter_.Forget(s.id);
}

void PhysicsModule::ColliderChanged(Collider* collider) {
    MarkDirty(collider);
}

void PhysicsModule::AddBody(Rigidbody* body) {
    auto& s = body->physicsState();
    if (s.registered) return;
    s.registered = true;
    s.id = ++nextId_;
    // The Bullet body is made on the first registration and kept through RemoveBody. It starts
    // without a motion state, because poses are copied by hand in SyncBody and SettleBody, and
    // without a shape, which Rebuild supplies.
    if (!s.body) {
        const Vector3 v = body->velocity();
        const Vector3 w = body->angularVelocity();
        btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, nullptr);
        s.body = std::make_unique<btRigidBody>(info);
        s.tag.body = body;
        s.body->setUserPointer(&s.tag);
        s.body->setLinearVelocity(ToBt(v));
        s.body->setAngularVelocity(ToBt(w));
    }
    bodies_.push_back(body);
    WatchBody(body, true);
    // Colliders below the new body may so far be static or belong to a body higher up; placing
    // them again lets FindBody choose the nearest one.
    for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>(true)) {
        if (c->physicsState().registered) MarkDirty(c);
    }
    MarkDirty(body);
}

void PhysicsModule::RemoveBody(Rigidbody* body) {
    auto& s = body->physicsState();
    if (!s.registered) return;
    if (s.inWorld) world_.RemoveBody(s.body.get());
    s.inWorld = false;
    s.registered = false;
    // With registered already cleared, the MarkDirty(body) inside Detach does nothing, so the
    // removed body does not slip back into the dirty list.
    s.dirty = false;
    WatchBody(body, false);
    std::erase(bodies_, body);
    std::erase(dirtyBodies_, body);
    if (s.live) std::erase(live_, body);
    s.live = false;
    // Detach erases from these three lists, so the loop runs over a copy. Each collider is then
    // queued, and the next Flush gives it to a body higher up or makes it static.
    std::vector<Collider*> attached = s.children;
    attached.insert(attached.end(), s.followers.begin(), s.followers.end());
    attached.insert(attached.end(), s.wheels.begin(), s.wheels.end());
    for (Collider* c : attached) {
        Detach(c);
        MarkDirty(c);
    }
    s.children.clear();
    s.followers.clear();
    s.wheels.clear();
}

// A collider's mode depends on its body's kinematic flag, so children and followers are placed
// again: a triangle mesh that was a convex hull child becomes a standalone follower once its body
// turns kinematic. Wheels do not depend on the flag and stay as they are.
void PhysicsModule::BodyChanged(Rigidbody* body) {
    auto& s = body->physicsState();
    for (Collider* c : s.children) MarkDirty(c);
    for (Collider* c : s.followers) MarkDirty(c);
    MarkDirty(body);
}

void PhysicsModule::MarkDirty(Collider* collider) {
    auto& s = collider->physicsState();
    // The flag keeps a collider from being queued twice, and unregistered ones are not queued at
    // all.
    if (s.dirty || !s.registered) return;
    s.dirty = true;
    dirtyColliders_.push_back(collider);
}

void PhysicsModule::MarkDirty(Rigidbody* body) {
    auto& s = body->physicsState();
    if (s.dirty || !s.registered) return;
    s.dirty = true;
    dirtyBodies_.push_back(body);
}

void PhysicsModule::SetGravity(const Vector3& gravity) {
    if (!gravity.isFinite()) {
        Debug::LogWarning("Physics.SetGravity: not a finite vector; ignored");
        return;
    }
    gravity_ = gravity;
    // Bullet stores gravity in each rigid body, so a new value has to be passed on to the existing
    // ones.
    for (Rigidbody* b : bodies_) {
        if (b->physicsState().body) b->ApplySettings();
    }
}

// Applies queued structure only, so a collider enabled a moment ago can be found. Poses changed
// through a transform wait for SyncTransforms or the next step.
const PhysicsQueries& PhysicsModule::queries() {
    Flush();
    return queries_;
}

void PhysicsModule::SyncTransforms() {
    Flush();
    // The fixed step length serves as dt because a kinematic body's velocity is worked out from
    // the distance it moved over one step.
    SyncIn(Time::fixedDeltaTime());
    Flush();
}

// --- structure ----------------------------------------------------------------------------

void PhysicsModule::Flush() {
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        std::vector<Collider*> colliders;
        colliders.swap(dirtyColliders_);
        for (Collider* c : colliders) {
            c->physicsState().dirty = false;
            if (c->physicsState().registered) Place(c);
        }
        std::vector<Rigidbody*> bodies;
        bodies.swap(dirtyBodies_);
        for (Rigidbody* b : bodies) {
            b->physicsState().dirty = false;
            if (b->physicsState().registered) Rebuild(b);
        }
    }
    retiredShapes_.clear();
}

// Walks from the collider's own object up to the root, so the nearest registered body wins; null
// means the collider is static.
Rigidbody* PhysicsModule::FindBody(const Collider* collider) const {
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        for (Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>()) {
            if (b->physicsState().registered) return b;
        }
    }
    return nullptr;
}

// Chooses how a collider takes part: as a wheel, as a child of its body's compound, or as an
// object of its own. It begins with Detach, so it can be called from any mode. The version and
// scale stored here are what later syncs compare against.
void PhysicsModule::Place(Collider* c) {
    Detach(c);
    auto& s = c->physicsState();
    Rigidbody* body = FindBody(c);
    s.seenVersion = c->transform()->version();
    s.seenScale = c->transform()->lossyScale();
    WatchCollider(c, true);
    if (!c->hasShape()) {
        // A wheel without a body stays in mode None; AddBody queues it again if a body appears
        // above it.
        if (!body) return;
        s.body = body;
        s.mode = ColliderState::Mode::Wheel;
        InsertById(body->physicsState().wheels, c);
        return;
    }
    // Solid colliders under a body become children, except a triangle mesh on a kinematic body,
    // which keeps its triangles as a follower. Triggers are always standalone, since contact
    // response is switched off per object and would otherwise be lost for the whole body.
    const bool child = body && !c->isTrigger() && !(c->isConcave() && body->isKinematic());
    if (child && c->isConcave()) {
        Debug::LogWarning("MeshCollider '" + NameOf(c) +
                          "': a triangle mesh cannot move with a non-kinematic rigidbody; its "
                          "convex hull is used");
    }
    s.shape =
        child && c->isConcave() ? c->BuildConvexShape(s.seenScale) : c->BuildShape(s.seenScale);
    // Without a shape the collider stays in mode None but is still watched; it takes no part until
    // it is placed again.
    if (!s.shape) return;
    s.shape->setUserPointer(c);
    s.body = body;
    if (child) {
        s.mode = ColliderState::Mode::Child;
        InsertById(body->physicsState().children, c);
        MarkDirty(body);
        return;
    }
    s.mode = ColliderState::Mode::Standalone;
    // A tag with its collider set marks a standalone object. The tag of a rigid body names only
    // the body, and queries then find the collider by its child index.
    s.tag = {c, body};
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s.tag);
    s.object->setFriction(c->friction());
    s.object->setRestitution(c->bounciness());
    if (c->isTrigger()) {
        // Bullet still detects contacts with such an object but does not push anything apart.
        s.object->setCollisionFlags(s.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    s.object->setWorldTransform(PoseOf(c));
    if (body) {
        world_.AddFollower(s.object.get());
        InsertById(body->physicsState().followers, c);
    } else {
        world_.AddStatic(s.object.get());
    }
}

// Undoes Place for whichever mode is set and ends in mode None, so calling it twice does no harm.
void PhysicsModule::Detach(Collider* c) {
    auto& s = c->physicsState();
    switch (s.mode) {
        case ColliderState::Mode::Child:
            std::erase(s.body->physicsState().children, c);
            MarkDirty(s.body);
            break;
        case ColliderState::Mode::Standalone:
            // The world refers to the object by raw pointer, so it must be taken out before it is
            // destroyed.
            world_.RemoveObject(s.object.get());
            s.object.reset();
            if (s.body) std::erase(s.body->physicsState().followers, c);
            break;
        case ColliderState::Mode::Wheel:
            std::erase(s.body->physicsState().wheels, c);
            break;
        case ColliderState::Mode::None:
            break;
    }
    // The body's compound still points at this shape until Rebuild replaces it, so the shape is
    // parked here and Flush frees it once both queues are empty.
    if (s.shape) retiredShapes_.push_back(std::move(s.shape));
    s.mode = ColliderState::Mode::None;
    s.body = nullptr;
    WatchCollider(c, false);
}

// Makes a fresh compound from the children and puts the body back into the world. The body is out
// of the world while its shape, pose and settings change, and it returns with its rest counter
// cleared and on the attended list.
void PhysicsModule::Rebuild(Rigidbody* b) {
    auto& s = b->physicsState();
    if (s.inWorld) world_.RemoveBody(s.body.get());
    s.inWorld = false;
    const Transform* t = b->transform();
    const Quaternion inverse = Quaternion::Inverse(t->rotation());

    // The default centre of mass is the volume-weighted centre of the colliders.
    Vector3 weighted;
    float total = 0.0f;
    for (const Collider* c : s.children) {
        btVector3 lo, hi;
        c->physicsState().shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // The volume is that of the shape's bounding box, not of the shape. Boxes of 1 and 3 cubic
        // metres centred at x = 0 and x = 4 give (0 * 1 + 4 * 3) / 4 = 3. The lower bound lets a
        // flat shape still count and keeps total above zero as soon as there is one child.
        const float volume = std::max(size.x() * size.y() * size.z(), 1e-6f);
        weighted += inverse * (FromBt(PoseOf(c).getOrigin()) - t->position()) * volume;
        total += volume;
    }
    s.autoCenterOfMass = total > 0.0f ? weighted / total : Vector3::zero();

    // Taken only after autoCenterOfMass is set, because FrameOf asks the body for its centre of
    // mass.
    const btTransform frame = FrameOf(b);
    auto compound =
        std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()) + 1);
    for (Collider* c : s.children) {
        // Children go in list order, so compound index i is s.children[i]. SyncChildren depends on
        // that match.
        compound->addChildShape(frame.inverse() * PoseOf(c), c->physicsState().shape.get());
    }
    s.empty = s.children.empty();
    if (s.empty) {
        // A small sphere gives a body without colliders a shape with some size, so it can still be
        // simulated.
        if (!s.placeholder) s.placeholder = std::make_unique<btSphereShape>(0.05f);
        compound->addChildShape(btTransform::getIdentity(), s.placeholder.get());
    }
    // The body gets the new compound first; the assignment after it frees the old one, which the
    // body must no longer point to.
    s.body->setCollisionShape(compound.get());
    s.compound = std::move(compound);
    // A Bullet body has a single friction and bounciness, so the child with the lowest id decides
    // for all of them.
    if (!s.children.empty()) {
        const Collider* first = s.children.front();
        s.body->setFriction(first->friction());
        s.body->setRestitution(first->bounciness());
    }
    s.body->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation transform
    // and its world transform. Setting both alike keeps a rebuild from looking like motion.
    s.body->setInterpolationWorldTransform(frame);
    b->ApplySettings();
    world_.AddBody(s.body.get());
    s.inWorld = true;
    s.stillSteps = 0;
    Attend(b);
    world_.sparse().Wake(*s.body);
    // A kinematic body must not fall asleep. A stopped body is left alone, so a rebuild does not
    // set it going again.
    if (b->isKinematic()) {
        s.body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (!s.stopped) {
        s.body->activate(true);
    }
    s.kinematicPosition = t->position();
    s.kinematicRotation = t->rotation();
    RecordVersions(b);
    for (Collider* f : s.followers) SyncFollower(f);
}

// Marks the present poses of the body and its children as known. Followers are left out because
// SyncFollower compares and records their versions itself.
void PhysicsModule::RecordVersions(Rigidbody* b) {
    auto& s = b->physicsState();
    s.seenVersion = b->transform()->version();
    for (Collider* c : s.children) c->physicsState().seenVersion = c->transform()->version();
}

// --- transforms in ------------------------------------------------------------------------

// Only what moved is looked at: a kinematic body that stood still keeps its pose and has no
// velocity, and a static collider that stayed put has nothing to bring in. The static ones go in
// the order they were registered, as a sweep over all of them would take them.
//
// Of the bodies, only the attended ones (live_) are visited: a kinematic body at rest would only
// be told again that it has no velocity, and most of the city's bodies are parked traffic. A body
// leaves the list once at rest or out of the world, and comes back when it moves or is rebuilt
// (which a change to its kinematic flag does); the list is in registration order, as bodies_.
void PhysicsModule::SyncIn(float dt) {
    Transform::TakeMoved(moved_);
    movedStatics_.clear();
    for (Transform* t : moved_) NoteMoved(t, movedStatics_);
    // The list is compacted in place: kept never passes the read position, and the id order
    // survives. Nothing in this loop may insert into live_.
    std::size_t kept = 0;
    for (Rigidbody* b : live_) {
        auto& s = b->physicsState();
        if (!s.inWorld) {
            s.live = false;
            continue;
        }
        if (s.moved || !b->isKinematic()) {
            s.moved = false;
            s.stillSteps = 0;
            world_.sparse().Wake(*s.body);
            SyncBody(b, dt);
        } else {
            s.preStepVelocity = Vector3::zero();
            RestKinematic(b);
            if (s.stillSteps >= KinematicRestSteps) {
                s.live = false;
                continue;
            }
        }
        live_[kept++] = b;
    }
    live_.resize(kept);
    // The moved transforms come in the order they were reported, so sorting by id restores the
    // registration order.
    std::sort(movedStatics_.begin(), movedStatics_.end(), [](const Collider* a, const Collider* b) {
        return a->physicsState().id < b->physicsState().id;
    });
    for (Collider* c : movedStatics_) SyncStatic(c);
}

// A kinematic body that stands still keeps its bounds and its velocity: the world need not work
// them out again every step (SparseDynamicsWorld). It still sees the body as awake, so nothing
// else changes, and moving it ends the rest (SyncIn).
void PhysicsModule::RestKinematic(Rigidbody* body) {
    auto& s = body->physicsState();
    // After a move the count is 0. The first still step makes it 1 and returns, the second makes
    // it 2 and calls Rest, and SyncIn then drops the body from the list.
    if (s.stillSteps >= KinematicRestSteps || ++s.stillSteps < KinematicRestSteps) return;
    world_.sparse().Rest(*s.body);
}

void PhysicsModule::Attend(Rigidbody* body) {
    auto& s = body->physicsState();
    if (s.live) return;
    s.live = true;
    InsertById(live_, body);
}

void PhysicsModule::MarkMoved(Rigidbody* body) {
    body->physicsState().moved = true;
    Attend(body);
}

// A collider with a body passes the move on to that body, whose sync covers its children and
// followers. Only standalone colliders without a body are collected as static.
void PhysicsModule::NoteMoved(Transform* transform, std::vector<Collider*>& statics) {
    const auto found = watched_.find(transform);
    if (found == watched_.end()) return;
    if (Rigidbody* body = found->second.body) MarkMoved(body);
    for (Collider* collider : found->second.colliders) {
        const auto& s = collider->physicsState();
        if (s.body) {
            MarkMoved(s.body);
        } else if (s.mode == ColliderState::Mode::Standalone) {
            statics.push_back(collider);
        }
    }
}

// Brings a transform that game code changed into Bullet: children first, then the body itself,
// then its followers.
void PhysicsModule::SyncBody(Rigidbody* b, float dt) {
    auto& s = b->physicsState();
    Transform* t = b->transform();
    const btTransform frame = FrameOf(b);
    SyncChildren(b, frame);
    btRigidBody& rb = *s.body;
    if (t->version() != s.seenVersion) {
        if (!Finite(frame)) {
            Debug::LogWarning("Rigidbody '" + NameOf(b) +
                              "': its transform was set to NaN or infinity; restored");
            const btTransform& current = rb.getWorldTransform();
            const Quaternion q = FromBt(current.getRotation());
            // Bullet still holds the last good pose, so the transform is set back from it, with
            // the centre of mass offset taken off again.
            t->SetPositionAndRotation(FromBt(current.getOrigin()) - q * b->centerOfMass(), q);
        } else if (b->isKinematic()) {
            const Vector3 to = t->position();
            const Vector3 moved = to - s.kinematicPosition;
            rb.setWorldTransform(frame);
            // A move of 0.1 m in a 0.02 s step leaves the interpolation transform behind, and
            // Bullet sees 5 m/s. A jump of 6 m exceeds the limit, so both transforms are set and
            // the velocity is zero; otherwise it would hit what it touches at 300 m/s.
            if (moved.magnitude() > KinematicTeleport) rb.setInterpolationWorldTransform(frame);
            s.preStepVelocity =
                moved.magnitude() > KinematicTeleport ? Vector3::zero() : moved / dt;
            s.kinematicPosition = to;
            s.kinematicRotation = t->rotation();
        } else {
            rb.setWorldTransform(frame);
            rb.setInterpolationWorldTransform(frame);
            // activate() cannot bring a body out of DISABLE_SIMULATION, so the state is forced
            // first. Moving its transform is what frees a stopped body.
            if (s.stopped) {
                s.stopped = false;
                rb.forceActivationState(ACTIVE_TAG);
            }
            rb.activate(true);
        }
        RecordVersions(b);
    } else if (b->isKinematic()) {
        s.preStepVelocity = Vector3::zero();
    }
    // Read before the step, while the solver has not yet changed the velocity.
    if (!b->isKinematic()) s.preStepVelocity = FromBt(rb.getLinearVelocity());
    for (Collider* f : s.followers) SyncFollower(f);
}

void PhysicsModule::SyncChildren(Rigidbody* b, const btTransform& frame) {
    auto& s = b->physicsState();
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        Collider* c = s.children[i];
        auto& cs = c->physicsState();
        if (c->transform()->version() == cs.seenVersion) continue;
        cs.seenVersion = c->transform()->version();
        // Scale is built into the shape, so a new one is needed and the collider goes back through
        // Place.
        if (c->transform()->lossyScale() != cs.seenScale) {
            MarkDirty(c);
            continue;
        }
        const btTransform local = frame.inverse() * PoseOf(c);
        const btTransform& stored = s.compound->getChildTransform(static_cast<int>(i));
        // When the whole object moves, the child's version changes but its local pose does not,
        // and the compound is left alone. The absolute value is there because q and -q are the
        // same rotation. A dot product of 0.99999 is a turn of about half a degree; smaller turns
        // add up against the stored pose until they pass it.
        if (!(local.getOrigin() - stored.getOrigin()).fuzzyZero() ||
            std::fabs(local.getRotation().dot(stored.getRotation())) < 0.99999f) {
            s.compound->updateChildTransform(static_cast<int>(i), local, true);
        }
    }
}

void PhysicsModule::SyncStatic(Collider* c) {
    auto& s = c->physicsState();
    const Transform* t = c->transform();
    if (t->version() == s.seenVersion) return;
    s.seenVersion = t->version();
    // A body found above means the collider was moved under one in the hierarchy, so it can no
    // longer stay static.
    if (t->lossyScale() != s.seenScale || FindBody(c)) {
        MarkDirty(c);
        return;
    }
    const btTransform pose = PoseOf(c);
    if (!Finite(pose)) {
        Debug::LogWarning("Collider '" + NameOf(c) +
                          "': its transform is NaN or infinite; left where it was");
        return;
    }
    s.object->setWorldTransform(pose);
    // Refreshes the broadphase bounds at once, so rays and overlaps before the next step look for
    // the collider in its new place.
    world_.dynamics().updateSingleAabb(s.object.get());
}

// Also called from Rebuild and SettleBody, so followers catch up with their body right after the
// step. A pose that is not finite is skipped, and the object stays where it was.
void PhysicsModule::SyncFollower(Collider* c) {
    auto& s = c->physicsState();
    const Transform* t = c->transform();
    if (t->version() == s.seenVersion) return;
    s.seenVersion = t->version();
    if (t->lossyScale() != s.seenScale) {
        MarkDirty(c);
        return;
    }
    const btTransform pose = PoseOf(c);
    if (!Finite(pose)) return;
    s.object->setWorldTransform(pose);
    world_.dynamics().updateSingleAabb(s.object.get());
}

// --- wheels -------------------------------------------------------------------------------

// Every body the wheels and the settling look at moves under the solver: all of them are
// attended.
void PhysicsModule::RunWheels(float dt) {
    for (Rigidbody* b : live_) {
        auto& s = b->physicsState();
        if (!s.inWorld || s.wheels.empty() || b->isKinematic() || s.stopped) continue;
        // A sleeping vehicle is passed over without casting any rays, unless one of its wheels
        // wants to drive.
        if (!s.body->isActive()) {
            const bool drive = std::any_of(s.wheels.begin(), s.wheels.end(), [](const Collider* w) {
                return static_cast<const WheelCollider*>(w)->wantsToDrive();
            });
            if (!drive) continue;
            s.body->activate(true);
        }
        int grounded = 0;
        // Two passes, because ApplyForces takes the number of wheels on the ground and that is
        // known only after all of them have cast. The casts to WheelCollider rely on Place putting
        // only colliders without a shape into s.wheels.
        for (Collider* w : s.wheels) {
            auto* wheel = static_cast<WheelCollider*>(w);
            wheel->CastGround(queries_,
                              static_cast<int>(world_.layers().MaskOf(w->gameObject()->layer())));
            if (wheel->isGrounded()) ++grounded;
        }
        const Vector3 g = b->useGravity() ? gravity_ : Vector3::zero();
        for (Collider* w : s.wheels) static_cast<WheelCollider*>(w)->ApplyForces(dt, grounded, g);
    }
}

// --- transforms out -----------------------------------------------------------------------

void PhysicsModule::SyncOut(float dt) {
    for (Rigidbody* b : live_) {
        const auto& s = b->physicsState();
        if (s.inWorld && !b->isKinematic() && !s.stopped) SettleBody(b, dt);
    }
}

void PhysicsModule::SettleBody(Rigidbody* b, float dt) {
    auto& s = b->physicsState();
    btRigidBody& rb = *s.body;
    // A sleeping body has not moved, so its transform and version stay untouched.
    if (!rb.isActive()) return;
    Transform* t = b->transform();
    const btTransform& frame = rb.getWorldTransform();
    btVector3 v = rb.getLinearVelocity();
    btVector3 w = rb.getAngularVelocity();
    if (!Finite(frame) || !FromBt(v).isFinite() || !FromBt(w).isFinite()) {
        // The transform still holds the pose written after the last good step, so the body is put
        // back there and stopped.
        const btTransform restored = FrameOf(b);
        rb.setWorldTransform(restored);
        rb.setInterpolationWorldTransform(restored);
        StopBody(b, "reached an invalid state; its last pose was kept");
        return;
    }
    // Dividing by 1 + dt * drag slows without ever reversing the motion, however large the drag:
    // 10 m/s with drag 2 and dt 0.02 becomes 10 / 1.04, about 9.62 m/s.
    v *= 1.0f / (1.0f + dt * b->drag());
    w *= 1.0f / (1.0f + dt * b->angularDrag());
    if (w.length() > b->maxAngularVelocity()) w *= b->maxAngularVelocity() / w.length();
    rb.setLinearVelocity(v);
    rb.setAngularVelocity(w);

    const Quaternion rotation = FromBt(frame.getRotation());
    const Vector3 position = FromBt(frame.getOrigin()) - rotation * b->centerOfMass();
    t->SetPositionAndRotation(position, rotation);
    // Without this, the next SyncIn would take the pose just written for a move by game code.
    RecordVersions(b);
    for (Collider* f : s.followers) SyncFollower(f);
    const bool lost = position.y < killHeight_ || std::fabs(position.x) > WorldLimit ||
                      std::fabs(position.y) > WorldLimit || std::fabs(position.z) > WorldLimit;
    if (lost) StopBody(b, "fell out of the world");
}

// Freezes the body where it is: Bullet skips it, and RunWheels and SyncOut pass over it while
// stopped is set. SyncBody lifts this when the transform is changed.
void PhysicsModule::StopBody(Rigidbody* b, const char* why) {
    auto& s = b->physicsState();
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->forceActivationState(DISABLE_SIMULATION);
    s.stopped = true;
    const Vector3 p = b->transform()->position();
    Debug::LogWarning("Rigidbody '" + NameOf(b) + "' " + why + " at (" + std::to_string(p.x) +
                      ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                      "); stopped until it is moved");
}

}  // namespace engine
