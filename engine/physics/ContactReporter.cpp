/*
 * Turns Bullet's contact manifolds into one callback round per pair of colliders. Collect must run
 * after the step and before Dispatch: it gathers the contacts into current_, and Dispatch has the
 * tracker sort the pairs into enter, stay and exit before calling the behaviours on both sides.
 * The touching_ map keeps the last dispatched contacts, since a pair that has ended is no longer
 * in current_. Callbacks may remove colliders, so both sides are checked again before each call.
 */
#include "engine/physics/ContactReporter.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using Phase = ContactPairTracker::Phase;

namespace {

// Resting contacts wobble around zero distance; a small allowance keeps them from flickering
// between enter and exit. Trigger overlaps need real penetration.
constexpr float CollisionSlop = 0.01f;

// Lists the behaviours on the collider's own object first, then those on its rigidbody's object.
// When both are the same object the second part is skipped, or each behaviour would be called
// twice.
std::vector<Behaviour*> Receivers(Collider& collider) {
    std::vector<Behaviour*> receivers = collider.gameObject()->GetComponents<Behaviour>();
    if (Rigidbody* body = collider.attachedRigidbody()) {
        if (body->gameObject() != collider.gameObject()) {
            for (Behaviour* b : body->gameObject()->GetComponents<Behaviour>())
                receivers.push_back(b);
        }
    }
    return receivers;
}

// A Ref can still be set after its collider has left the world, so the registered flag is checked
// as well.
bool Alive(const Ref<Collider>& a, const Ref<Collider>& b) {
    return a && b && a->physicsState().registered && b->physicsState().registered;
}

// Uses the velocity stored before the step, because the solver has already changed the current one
// by the time contacts are read. A collider without a rigidbody counts as standing still.
Vector3 BodyVelocity(const Collider& c) {
    const Rigidbody* body = c.attachedRigidbody();
    return body ? body->physicsState().preStepVelocity : Vector3::zero();
}

}  // namespace

void ContactReporter::Collect(PhysicsWorld& world) {
    current_.clear();
    btCollisionDispatcher& dispatcher = world.dispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* c0 = PhysicsWorld::ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(manifold->getBody1(), point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            // A gap of 0.005 still counts as touching for two solid colliders, but not when either
            // one is a trigger.
            if (point.getDistance() > (trigger ? 0.0f : CollisionSlop)) continue;
            if (!world.CollidersMayTouch(c0, c1)) continue;

            // Bullet's body order need not follow the ids, so the sides are sorted here. If c0 has
            // id 7 and c1 has id 3, the key is {3, 7}, a is c1, and the normal below is flipped to
            // point towards c1.
            const bool zeroIsA = c0->physicsState().id < c1->physicsState().id;
            const ColliderPair key = ColliderPair::Of(c0->physicsState().id, c1->physicsState().id);
            Pair& pair = current_[key];
            // The first accepted point fills in the pair. Later points, even from another
            // manifold, join the same entry, so a pair is reported once however many points it
            // has.
            if (!pair.a) {
                pair.a = zeroIsA ? c0 : c1;
                pair.b = zeroIsA ? c1 : c0;
                pair.trigger = trigger;
            }
            // Trigger callbacks receive only the other collider, so the entry itself is enough and
            // no points are kept.
            if (trigger) continue;
            // Bullet's normal points from body 1 to body 0.
            const Vector3 normal = FromBt(point.m_normalWorldOnB) * (zeroIsA ? 1.0f : -1.0f);
            // The two surfaces are slightly apart or overlapping at a contact, so the midpoint
            // stands for both.
            const Vector3 where =
                FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            pair.points.push_back({where, normal, point.getDistance(), pair.a.get(), pair.b.get()});
            // The normal already points towards a, so the sum is the push on a; Describe negates
            // it for b.
            pair.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
}

void ContactReporter::Dispatch() {
    std::vector<ColliderPair> keys;
    keys.reserve(current_.size());
    for (const auto& [key, pair] : current_) keys.push_back(key);
    const std::vector<ContactPairTracker::Change> changes = tracker_.Update(std::move(keys));

    // Ended pairs are moved out of touching_ before it is overwritten, so an exit carries the
    // contacts of the last step in which the pair touched. Being local, this map is also
    // unaffected when a callback leads to Forget.
    std::map<ColliderPair, Pair> ended;
    for (const auto& change : changes) {
        if (change.phase != Phase::Exit) continue;
        auto it = touching_.find(change.pair);
        if (it != touching_.end()) ended.emplace(change.pair, std::move(it->second));
    }
    // This has to come before the callbacks: copying afterwards would bring back entries that
    // Forget had dropped in the meantime.
    touching_ = current_;

    for (const auto& change : changes) {
        const bool exit = change.phase == Phase::Exit;
        const auto& source = exit ? ended : current_;
        const auto it = source.find(change.pair);
        // An earlier callback in this loop may have removed one of the colliders; the pair is then
        // skipped.
        if (it == source.end() || !Alive(it->second.a, it->second.b)) continue;
        if (it->second.trigger) {
            DispatchTrigger(it->second, change.phase);
        } else {
            DispatchCollision(it->second, change.phase);
        }
    }
}

// Clears both the tracker and touching_, which must agree on the pairs in contact. Entries in
// current_ stay until the next Collect, and the Alive checks keep them from being dispatched.
void ContactReporter::Forget(std::uint64_t colliderId) {
    tracker_.Forget(colliderId);
    std::erase_if(touching_, [colliderId](const auto& entry) {
        return entry.first.first == colliderId || entry.first.second == colliderId;
    });
}

void ContactReporter::DispatchTrigger(const Pair& pair, Phase phase) {
    const auto call = [phase](Behaviour* b, Collider& other) {
        switch (phase) {
            case Phase::Enter:
                b->OnTriggerEnter(other);
                break;
            case Phase::Stay:
                b->OnTriggerStay(other);
                break;
            case Phase::Exit:
                b->OnTriggerExit(other);
                break;
        }
    };
    // Side 0 tells a's receivers about b, side 1 tells b's about a.
    for (int side = 0; side < 2; ++side) {
        if (!Alive(pair.a, pair.b)) return;
        Collider& self = side == 0 ? *pair.a : *pair.b;
        const Ref<Collider>& otherRef = side == 0 ? pair.b : pair.a;
        for (Behaviour* b : Receivers(self)) {
            // Checked before each receiver, since the previous one may have destroyed or
            // unregistered either collider; that ends the whole dispatch for this pair.
            if (!Alive(pair.a, pair.b)) return;
            if (b->isActiveAndEnabled()) call(b, *otherRef);
        }
    }
}

void ContactReporter::DispatchCollision(const Pair& pair, Phase phase) {
    for (int side = 0; side < 2; ++side) {
        if (!Alive(pair.a, pair.b)) return;
        // Built once per side and shared by its receivers. It holds plain pointers to the other
        // side, so it is made only after the Alive check.
        const Collision collision = Describe(pair, side == 0);
        Collider& self = side == 0 ? *pair.a : *pair.b;
        for (Behaviour* b : Receivers(self)) {
            if (!Alive(pair.a, pair.b)) return;
            if (!b->isActiveAndEnabled()) continue;
            switch (phase) {
                case Phase::Enter:
                    b->OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    b->OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    b->OnCollisionExit(collision);
                    break;
            }
        }
    }
}

// Turns the stored pair, kept from a's point of view, into what one side sees. For b the normals
// and the impulse change sign, while points and separations are the same for both. Both Refs must
// be valid on entry because they are dereferenced at once.
Collision ContactReporter::Describe(const Pair& pair, bool fromA) {
    Collider& self = fromA ? *pair.a : *pair.b;
    Collider& other = fromA ? *pair.b : *pair.a;
    Collision c;
    c.collider = &other;
    c.gameObject = other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other.transform();
    // If self moves at (3, 0, 0) into a static collider, this gives (3, 0, 0); the other side gets
    // (-3, 0, 0).
    c.relativeVelocity = BodyVelocity(self) - BodyVelocity(other);
    const float sign = fromA ? 1.0f : -1.0f;
    c.impulse = pair.impulseOnA * sign;
    c.contacts.reserve(pair.points.size());
    for (const ContactPoint& p : pair.points) {
        c.contacts.push_back({p.point, p.normal * sign, p.separation, &self, &other});
    }
    return c;
}

}  // namespace engine
