/*
 * Keeps a Box2D world in step with the registered bodies, colliders and hinges. Structural changes
 * are only queued as dirty; Flush turns them into fixtures, settings and joints before a step or a
 * query. A fixed step flushes, takes in moved transforms, flushes what that made dirty, steps the
 * world, writes poses back and then reports contacts. Transform versions tell game code's moves
 * from the module's own writes, so each write to a transform must be followed by Record.
 */
#include "engine/physics2d/Physics2DModule.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using box2d::AngleOf;
using box2d::ColliderOf;
using box2d::FromB2;
using box2d::RotationOf;
using box2d::ToB2;

namespace {

// A kinematic body that jumps farther than this in one step was teleported (m).
constexpr float KinematicTeleport = 5.0f;

// The mask is shifted as unsigned so that no sign bits are drawn in. With mask ~(1 << 2), layer 2
// shifts a 0 into the lowest bit and is refused, while layer 3 shifts in a 1 and passes.
bool Accepts(const Collider2D* c, int layerMask, bool hitTriggers) {
    if (!c || (!hitTriggers && c->isTrigger())) return false;
    return (static_cast<unsigned>(layerMask) >> c->gameObject()->layer()) & 1u;
}

Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}

// Box2D welds points closer than half its linear slop and, left with too few, silently makes a
// 2 m box; such slivers are dropped instead.
bool Solid(const std::vector<b2Vec2>& points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            // The limit is the whole slop, twice the welding distance, which leaves a margin for
            // rounding.
            if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop)
                return false;
        }
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
        area += b2Cross(points[i], points[(i + 1) % points.size()]);
    // The summed cross products give twice the area, hence the half. The sign depends on the
    // winding, which does not matter here because b2PolygonShape::Set builds its own hull.
    return std::fabs(area) * 0.5f > 1e-5f;
}

}  // namespace

// Decides by layers alone: installing it replaces Box2D's default test of category and mask bits.
// It refers to the module's own matrix, so later changes to the matrix are seen without installing
// it again. A fixture without a collider collides with nothing.
class Physics2DModule::Filter final : public b2ContactFilter {
public:
    explicit Filter(const LayerCollisionMatrix& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return ca && cb && layers_.Collides(ca->gameObject()->layer(), cb->gameObject()->layer());
    }

private:
    const LayerCollisionMatrix& layers_;
};

// Box2D destroys a body's joints with it; the components hear of it here.
class Physics2DModule::Goodbyes final : public b2DestructionListener {
public:
    explicit Goodbyes(Physics2DModule& module) : module_(module) {}
    // Box2D calls this when a joint dies along with a body, not when DestroyJoint is called. The
    // pointer is cleared so that DropJoint won't destroy the joint a second time, and the hinge is
    // queued so that the next Flush tries to build it against the bodies that remain.
    void SayGoodbye(b2Joint* joint) override {
        auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
        if (!hinge) return;
        hinge->joint = nullptr;
        module_.MarkDirty(hinge);
    }
    // Nothing to do: RemoveBody takes the fixtures off through Unplace before it destroys the
    // body.
    void SayGoodbye(b2Fixture*) override {}

private:
    Physics2DModule& module_;
};

Physics2DModule::Physics2DModule()
    : filter_(std::make_unique<Filter>(layers_)),
      goodbyes_(std::make_unique<Goodbyes>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    // The world keeps plain pointers to both listeners and does not own them, so they have to
    // outlive it.
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(goodbyes_.get());
}

Physics2DModule::~Physics2DModule() {
    // The components can outlive the module. With `registered` cleared, a later Remove call
    // returns at once instead of reaching into a world that is gone.
    for (HingeJoint2D* j : joints_) {
        j->joint = nullptr;
        j->registered = false;
    }
    for (Collider2D* c : colliders_) {
        c->physicsState() = {};
    }
    for (Rigidbody2D* b : bodies_) {
        b->physicsState().body = nullptr;
        b->physicsState().registered = false;
    }
    world_->SetDestructionListener(nullptr);
}

Physics2DModule* Physics2DModule::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->GetModule<Physics2DModule>() : nullptr;
}

// There must be a current runtime: Find copes without one, but adding the module does not.
Physics2DModule* Physics2DModule::Get() {
    if (Physics2DModule* found = Find()) return found;
    return Runtime::Current()->AddModule(std::make_unique<Physics2DModule>());
}

Vector2 Physics2DModule::gravity() const {
    return FromB2(world_->GetGravity());
}

void Physics2DModule::SetGravity(const Vector2& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Debug::LogWarning("Physics2D.SetGravity: not a finite vector; ignored");
        return;
    }
    world_->SetGravity(ToB2(gravity));
}

void Physics2DModule::OnFixedStep(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // SyncIn relies on each registered collider already having been placed, either on a body or on
    // a static body of its own.
    Flush();
    SyncIn(dt);
    // SyncIn may have queued colliders whose scale, body or offset changed; they need their new
    // fixtures before the world steps.
    Flush();
    world_->Step(dt, 8, 3);
    SyncOut();
    // Contacts are collected before any callback runs, and callbacks come last, so game code sees
    // the poses of this step.
    reporter_.Collect(*world_);
    reporter_.Dispatch();
}

// --- registration -------------------------------------------------------------------------

void Physics2DModule::AddCollider(Collider2D* collider) {
    auto& s = collider->physicsState();
    if (s.registered) return;
    // Must be set before MarkDirty, which ignores unregistered colliders. The fixtures themselves
    // appear at the next Flush.
    s.registered = true;
    s.id = ++nextId_;
    colliders_.push_back(collider);
    MarkDirty(collider);
}

void Physics2DModule::RemoveCollider(Collider2D* collider) {
    auto& s = collider->physicsState();
    if (!s.registered) return;
    // Fixtures go at once rather than at the next Flush, and the collider leaves both lists,
    // because the caller may delete it after this.
    Unplace(collider);
    s.registered = false;
    s.dirty = false;
    std::erase(colliders_, collider);
    std::erase(dirtyColliders_, collider);
    reporter_.Forget(s.id);
}

void Physics2DModule::ColliderChanged(Collider2D* collider) {
    MarkDirty(collider);
}

void Physics2DModule::AddBody(Rigidbody2D* body) {
    auto& s = body->physicsState();
    if (s.registered) return;
    s.registered = true;
    s.id = ++nextId_;
    // Velocities are read before the Box2D body exists and set again after ApplySettings, so the
    // body starts with the motion the component held.
    const Vector2 v = body->velocity();
    const float w = body->angularVelocity();
    b2BodyDef def;
    def.position = ToB2(Flat(body->transform()->position()));
    def.angle = AngleOf(body->transform()->rotation());
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    s.body = world_->CreateBody(&def);
    body->ApplySettings();
    s.body->SetLinearVelocity(ToB2(v));
    // The component counts in degrees per second and Box2D in radians, so 90 becomes about 1.571.
    s.body->SetAngularVelocity(w * Mathf::Deg2Rad);
    s.seenVersion = body->transform()->version();
    bodies_.push_back(body);
    // Colliders at or below this object may sit on a static body of their own or on a body farther
    // up. Placing them again lets FindBody choose the new, nearer one.
    for (Collider2D* c : body->gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        if (c->physicsState().registered) MarkDirty(c);
    }
    // Hinges that found no body here, or were tied to the ground in its place, are rebuilt with
    // it.
    JointsOf(body);
    if (!s.dirty) {
        s.dirty = true;
        dirtyBodies_.push_back(body);
    }
}

void Physics2DModule::RemoveBody(Rigidbody2D* body) {
    auto& s = body->physicsState();
    if (!s.registered) return;
    // A copy is needed because Unplace erases from s.colliders while the loop runs.
    const std::vector<Collider2D*> attached = s.colliders;
    for (Collider2D* c : attached) {
        Unplace(c);
        // The next Flush puts the collider on another registered body up the hierarchy, or on a
        // static body of its own if there is none.
        MarkDirty(c);
    }
    // This also destroys the body's joints; Goodbyes clears the hinges' pointers and queues them
    // for rebuilding.
    world_->DestroyBody(s.body);
    s.body = nullptr;
    s.registered = false;
    s.dirty = false;
    s.colliders.clear();
    std::erase(bodies_, body);
    std::erase(dirtyBodies_, body);
}

void Physics2DModule::AddJoint(HingeJoint2D* joint) {
    if (joint->registered) return;
    joint->registered = true;
    joints_.push_back(joint);
    MarkDirty(joint);
}

void Physics2DModule::RemoveJoint(HingeJoint2D* joint) {
    if (!joint->registered) return;
    DropJoint(joint);
    joint->registered = false;
    joint->dirty = false;
    std::erase(joints_, joint);
    std::erase(dirtyJoints_, joint);
}

void Physics2DModule::JointChanged(HingeJoint2D* joint) {
    MarkDirty(joint);
}

void Physics2DModule::JointsOf(Rigidbody2D* body) {
    for (HingeJoint2D* j : joints_) {
        if (j->attachedRigidbody() == body || j->connectedBody() == body) MarkDirty(j);
    }
}

void Physics2DModule::MarkDirty(Collider2D* collider) {
    auto& s = collider->physicsState();
    // The flag keeps a collider from being queued twice, however many changes come before the next
    // Flush.
    if (s.dirty || !s.registered) return;
    s.dirty = true;
    dirtyColliders_.push_back(collider);
}

void Physics2DModule::MarkDirty(HingeJoint2D* joint) {
    if (joint->dirty || !joint->registered) return;
    joint->dirty = true;
    dirtyJoints_.push_back(joint);
}

// --- structure ----------------------------------------------------------------------------

void Physics2DModule::Flush() {
    std::vector<Collider2D*> colliders;
    // Swapping the queue out lets Place or anything it calls mark more work without disturbing
    // this loop; such marks wait for the next Flush. The flag is cleared before the work for the
    // same reason. Bodies and hinges below follow the same pattern.
    colliders.swap(dirtyColliders_);
    for (Collider2D* c : colliders) {
        c->physicsState().dirty = false;
        if (c->physicsState().registered) Place(c);
    }
    std::vector<Rigidbody2D*> bodies;
    bodies.swap(dirtyBodies_);
    for (Rigidbody2D* b : bodies) {
        b->physicsState().dirty = false;
        if (b->physicsState().registered) b->ApplySettings();
    }
    std::vector<HingeJoint2D*> joints;
    joints.swap(dirtyJoints_);
    for (HingeJoint2D* j : joints) {
        j->dirty = false;
        if (j->registered) BuildJoint(j);
    }
}

// Walks from the collider's own object towards the root and takes the nearest registered body,
// passing over unregistered ones. Null means the collider stands alone and is static.
Rigidbody2D* Physics2DModule::FindBody(const Collider2D* collider) const {
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        for (Rigidbody2D* b : t->gameObject()->GetComponents<Rigidbody2D>()) {
            if (b->physicsState().registered) return b;
        }
    }
    return nullptr;
}

void Physics2DModule::Place(Collider2D* c) {
    // Removing the old fixtures first makes Place usable for both a first placement and a rebuild.
    Unplace(c);
    auto& s = c->physicsState();
    const Transform* t = c->transform();
    s.seenVersion = t->version();
    s.seenScale = t->lossyScale();
    Rigidbody2D* body = FindBody(c);
    b2Body* target = nullptr;
    // Points go from the collider's space into the space of the Box2D body that carries them.
    Vector3 origin;
    Quaternion toBody = Quaternion::identity();
    if (body) {
        target = body->physicsState().body;
        const Transform* bt = body->transform();
        const Quaternion inverse = Quaternion::Inverse(bt->rotation());
        // The world offset is turned back by the body's rotation. For a body at (10, 0) turned 90
        // degrees and a collider at (10, 2), the offset (0, 2) becomes (2, 0) in body space.
        origin = inverse * (t->position() - bt->position());
        toBody = inverse * t->rotation();
        // Kept in full 3D for StillOnItsBody, which later compares the current offset and turn
        // with these.
        s.bodyOffset = origin;
        s.bodyTurn = toBody;
    } else {
        // The static body itself carries the collider's pose, so `origin` stays zero and `toBody`
        // identity, and a later move needs only SetTransform.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Flat(t->position()));
        def.angle = AngleOf(t->rotation());
        target = s.ownBody = world_->CreateBody(&def);
    }
    const auto local = [&](const Vector2& p) {
        return ToB2(Flat(origin + toBody * Vector3(p.x, p.y, 0.0f)));
    };
    // Box2D bodies have no scale, so it is built into the points; this is why a change of scale
    // forces a new placement.
    const Collider2D::Outline outline = c->BuildOutline(Flat(s.seenScale));
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = c->friction();
    def.restitution = c->bounciness();
    def.isSensor = c->isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    if (outline.circle) {
        b2CircleShape circle;
        circle.m_p = local(outline.circleCenter);
        circle.m_radius = outline.circleRadius;
        // CreateFixture clones the shape, so a local one is enough.
        def.shape = &circle;
        s.fixtures.push_back(target->CreateFixture(&def));
    }
    for (const auto& polygon : outline.polygons) {
        std::vector<b2Vec2> points;
        for (const Vector2& p : polygon) points.push_back(local(p));
        // Only this piece is skipped. If no piece is left and there is no circle, the collider
        // stays registered without fixtures.
        if (!Solid(points)) continue;
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int>(points.size()));
        def.shape = &shape;
        s.fixtures.push_back(target->CreateFixture(&def));
    }
    if (body) {
        s.body = body;
        body->physicsState().colliders.push_back(c);
        // CreateFixture recomputes the mass from the fixture densities, so the body's own settings
        // are applied again afterwards.
        body->ApplySettings();
    }
}

// Takes a collider out of the world and leaves it ready for Place. On a collider that was never
// placed it does nothing.
void Physics2DModule::Unplace(Collider2D* c) {
    auto& s = c->physicsState();
    if (s.ownBody) {
        // Destroying the private static body frees its fixtures too; on a shared body they have to
        // be removed one by one.
        world_->DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    } else if (s.body && s.body->physicsState().body) {
        for (b2Fixture* f : s.fixtures) s.body->physicsState().body->DestroyFixture(f);
    }
    if (s.body) {
        std::erase(s.body->physicsState().colliders, c);
        if (s.body->physicsState().registered) s.body->ApplySettings();
    }
    s.fixtures.clear();
    s.body = nullptr;
}

b2Body* Physics2DModule::Ground() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void Physics2DModule::BuildJoint(HingeJoint2D* j) {
    DropJoint(j);
    Rigidbody2D* own = j->attachedRigidbody();
    // The hinge stays registered without a joint. When a body is added to its object, AddBody
    // queues it again through JointsOf.
    if (!own || !own->physicsState().registered) {
        Debug::LogWarning("HingeJoint2D '" + j->gameObject()->name() +
                          "' needs an enabled Rigidbody2D on its object");
        return;
    }
    Rigidbody2D* other = j->connectedBody();
    b2Body* a = other && other->physicsState().registered ? other->physicsState().body : Ground();
    b2RevoluteJointDef def;
    const Vector3 anchor =
        own->transform()->TransformPoint(Vector3(j->anchor().x, j->anchor().y, 0.0f));
    // The connected body goes first and the own body second, so Box2D measures the own body's turn
    // relative to the other. Initialize takes the reference angle from the current poses, so the
    // joint angle counts from the moment of building.
    def.Initialize(a, own->physicsState().body, ToB2(Flat(anchor)));
    def.collideConnected = j->enableCollision();
    def.userData.pointer = reinterpret_cast<uintptr_t>(j);
    j->joint = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
    j->ApplyMotorAndLimits();
}

void Physics2DModule::DropJoint(HingeJoint2D* j) {
    if (!j->joint) return;
    // DestroyJoint does not call the destruction listener, so the pointer is cleared here.
    world_->DestroyJoint(j->joint);
    j->joint = nullptr;
}

// --- transforms ---------------------------------------------------------------------------

void Physics2DModule::SyncIn(float dt) {
    for (Rigidbody2D* b : bodies_) SyncBody(b, dt);
    for (Collider2D* c : colliders_) {
        auto& s = c->physicsState();
        const Transform* t = c->transform();
        if (t->version() == s.seenVersion) continue;
        // For a collider without a body both sides of the comparison are null, so it is rebuilt
        // only when a body has appeared above it.
        if (t->lossyScale() != s.seenScale || FindBody(c) != s.body) {
            MarkDirty(c);
        } else if (s.ownBody) {
            s.ownBody->SetTransform(ToB2(Flat(t->position())), AngleOf(t->rotation()));
            s.seenVersion = t->version();
        } else if (StillOnItsBody(c)) {
            s.seenVersion = t->version();
        } else {
            MarkDirty(c);
        }
    }
}

bool Physics2DModule::StillOnItsBody(const Collider2D* c) const {
    const auto& s = c->physicsState();
    const Transform* bt = s.body->transform();
    const Transform* t = c->transform();
    const Quaternion inverse = Quaternion::Inverse(bt->rotation());
    const Vector3 offset = inverse * (t->position() - bt->position());
    const Quaternion turn = inverse * t->rotation();
    // The offset may differ by up to 1e-5 in length. The dot product is the cosine of half the
    // angle between the turns, so 0.999999 allows about 0.16 degrees; the absolute value is taken
    // because q and -q are the same rotation.
    return (offset - s.bodyOffset).sqrMagnitude() < 1e-10f &&
           std::fabs(Quaternion::Dot(turn, s.bodyTurn)) > 0.999999f;
}

void Physics2DModule::SyncBody(Rigidbody2D* b, float dt) {
    auto& s = b->physicsState();
    const Transform* t = b->transform();
    if (t->version() != s.seenVersion) {
        const Vector2 to = Flat(t->position());
        const float angle = AngleOf(t->rotation());
        if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(angle)) {
            Debug::LogWarning("Rigidbody2D '" + b->gameObject()->name() +
                              "': its transform is NaN or infinite; ignored");
        } else if (b->isKinematic() &&
                   (to - FromB2(s.body->GetPosition())).magnitude() < KinematicTeleport) {
            // Moved by its transform: it sweeps there during the step and pushes what is in the
            // way.
            s.body->SetLinearVelocity(ToB2((to - FromB2(s.body->GetPosition())) / dt));
            // The remainder picks the shorter way round: from 170 to -170 degrees the difference
            // is -340, which becomes a turn of +20. It also copes with a body angle that has run
            // past a full turn.
            const float turn = std::remainder(angle - s.body->GetAngle(), 2.0f * Mathf::PI);
            s.body->SetAngularVelocity(turn / dt);
            // Tells SyncOut that these velocities served one sweep only. A move of 0.1 in a step
            // of 0.02 s gives 5 per second, which would otherwise carry on in the next step.
            s.driven = true;
        } else {
            // Non-kinematic bodies and long kinematic jumps are set down directly. The body is
            // woken because a sleeping one would not react to its new surroundings.
            s.body->SetTransform(ToB2(to), angle);
            s.body->SetAwake(true);
        }
        // Also recorded for an invalid transform, so the warning comes once per change and not in
        // each step.
        s.seenVersion = t->version();
    }
    // Taken before the step, while contacts have not yet altered the velocity.
    s.preStepVelocity = FromB2(s.body->GetLinearVelocity());
}

void Physics2DModule::SyncOut() {
    for (Rigidbody2D* b : bodies_) {
        auto& s = b->physicsState();
        // Sleeping and static bodies were not moved by the step, so their transforms are left
        // untouched and keep their versions.
        if (b->bodyType() == RigidbodyType2D::Static || !s.body->IsAwake()) continue;
        const b2Vec2 p = s.body->GetPosition();
        const float angle = s.body->GetAngle();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
            Debug::LogWarning("Rigidbody2D '" + b->gameObject()->name() +
                              "' reached an invalid state; stopped");
            // The transform still holds the last pose written or set, so the body goes back there
            // and comes to rest.
            s.body->SetTransform(ToB2(Flat(b->transform()->position())),
                                 AngleOf(b->transform()->rotation()));
            s.body->SetLinearVelocity(b2Vec2(0, 0));
            s.body->SetAngularVelocity(0.0f);
            continue;
        }
        if (s.driven) {
            s.body->SetLinearVelocity(b2Vec2(0, 0));
            s.body->SetAngularVelocity(0.0f);
            s.driven = false;
        }
        Transform* t = b->transform();
        // Box2D knows no depth, so the object's own z is kept.
        t->SetPositionAndRotation({p.x, p.y, t->position().z}, RotationOf(angle));
        Record(b);
    }
}

// Marks the current transform versions as seen for the body and its colliders. Without this, the
// next SyncIn would take the module's own write for a move by game code.
void Physics2DModule::Record(Rigidbody2D* b) {
    auto& s = b->physicsState();
    s.seenVersion = b->transform()->version();
    for (Collider2D* c : s.colliders) c->physicsState().seenVersion = c->transform()->version();
}

// --- queries ------------------------------------------------------------------------------

RaycastHit2D Physics2DModule::Raycast(const Vector2& origin, const Vector2& direction,
                                      float distance, int layerMask, bool hitTriggers) {
    RaycastHit2D result;
    const float length = direction.magnitude();
    // The negated comparison also turns away a direction containing NaN, along with one too short
    // to normalize.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !(length > 1e-6f) ||
        std::isnan(distance) || distance <= 0.0f) {
        return result;
    }
    // Brings in added and changed colliders. Transforms moved since the last step are not read
    // here; they reach the world in SyncIn.
    Flush();
    // The ray's end point must be finite, so an infinite distance is cut short.
    const float reach = std::min(distance, 1.0e6f);
    const Vector2 end = origin + direction / length * reach;
    struct Callback : b2RayCastCallback {
        int mask;
        bool triggers;
        RaycastHit2D* hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            // To Box2D, -1 means to ignore this fixture and go on with the ray unchanged.
            if (!Accepts(c, mask, triggers)) return -1.0f;
            hit->point = FromB2(point);
            hit->normal = FromB2(normal);
            hit->fraction = fraction;
            hit->colliderRef = c;
            // Returning the fraction shortens the ray to this hit, so a later report can only be
            // nearer and the last one written is the nearest.
            return fraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    callback.hit = &result;
    world_->RayCast(&callback, ToB2(origin), ToB2(end));
    // The fraction is relative to the shortened ray: 0.25 of a reach of 20 is a distance of 5.
    result.distance = result.fraction * reach;
    return result;
}

std::vector<Collider2D*> Physics2DModule::OverlapCircle(const Vector2& center, float radius,
                                                        int layerMask, bool hitTriggers) {
    std::vector<Collider2D*> found;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) ||
        radius < 0.0f)
        return found;
    Flush();
    b2CircleShape probe;
    probe.m_radius = std::max(radius, 1e-4f);
    const b2Transform at(ToB2(center), b2Rot(0.0f));
    struct Callback : b2QueryCallback {
        const b2CircleShape* probe;
        b2Transform at;
        int mask;
        bool triggers;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            // Returning true keeps the search going; false would end it at the first refused
            // fixture.
            if (!Accepts(c, mask, triggers)) return true;
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                // The box query yields candidates by bounding box only, so each is tested against
                // its real shape.
                if (b2TestOverlap(probe, 0, fixture->GetShape(), child, at,
                                  fixture->GetBody()->GetTransform())) {
                    out->push_back(c);
                    break;
                }
            }
            return true;
        }
    } callback;
    callback.probe = &probe;
    callback.at = at;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    callback.out = &found;
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&callback, box);
    // A collider with several fixtures can be found several times. Sorting by id brings the
    // repeats together, as std::unique needs, and gives registration order instead of the order of
    // Box2D's tree.
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->physicsState().id < b->physicsState().id;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace engine
