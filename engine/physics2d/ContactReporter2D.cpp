/*
 * Turns Box2D's contact list into enter, stay and exit callbacks. Collect merges a step's contacts
 * into one entry per collider pair in current_, and Dispatch then hands those keys to the tracker
 * and calls both sides of each pair it reports. Collect therefore has to run before Dispatch.
 * touching_ keeps the pairs of the previous dispatch, because a pair that has ended is no longer
 * in current_ but its exit call still needs the colliders and points.
 */
#include "engine/physics2d/ContactReporter2D.h"

#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using box2d::ColliderOf;
using box2d::FromB2;
using Phase = ContactPairTracker::Phase;

namespace {

// With the collider on a child object and the body on its parent, the child's behaviours come
// first and the parent's follow. When both sit on one object the second lookup is skipped, so no
// behaviour is called twice.
std::vector<Behaviour*> Receivers(Collider2D& collider) {
    std::vector<Behaviour*> receivers = collider.gameObject()->GetComponents<Behaviour>();
    if (Rigidbody2D* body = collider.attachedRigidbody()) {
        if (body->gameObject() != collider.gameObject()) {
            for (Behaviour* b : body->gameObject()->GetComponents<Behaviour>())
                receivers.push_back(b);
        }
    }
    return receivers;
}

// Callbacks can disable or destroy colliders, so this is asked again before each call that uses
// the pair.
bool Alive(const Ref<Collider2D>& a, const Ref<Collider2D>& b) {
    return a && b && a->physicsState().registered && b->physicsState().registered;
}

// Uses the velocity saved before the step, since the solver has already changed the current one in
// response to the contact. A collider without a rigidbody counts as standing still.
Vector2 BodyVelocity(const Collider2D& c) {
    const Rigidbody2D* body = c.attachedRigidbody();
    return body ? body->physicsState().preStepVelocity : Vector2{};
}

}  // namespace

void ContactReporter2D::Collect(b2World& world) {
    current_.clear();
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        // Two fixtures of one collider can touch each other; that is not a pair to report.
        if (!ca || !cb || ca == cb) continue;
        // Box2D's fixture order says nothing about ids, so sides are sorted here. If fixture A has
        // id 7 and fixture B id 3, then a is 3, and the normal from A to B already points from b
        // to a and keeps its sign.
        const bool aFirst = ca->physicsState().id < cb->physicsState().id;
        const ColliderPair key = ColliderPair::Of(ca->physicsState().id, cb->physicsState().id);
        Pair& pair = current_[key];
        // Only the first contact of a pair fills in the colliders; further contacts between other
        // fixtures of the same two colliders just add their points.
        if (!pair.a) {
            pair.a = aFirst ? ca : cb;
            pair.b = aFirst ? cb : ca;
            pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        }
        if (pair.trigger) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to fixture B.
        const Vector2 normal = FromB2(manifold.normal) * (aFirst ? -1.0f : 1.0f);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            pair.points.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i],
                                   pair.b.get(), pair.a.get()});
        }
    }
}

void ContactReporter2D::Dispatch() {
    std::vector<ColliderPair> keys;
    for (const auto& [key, pair] : current_) keys.push_back(key);
    const auto changes = tracker_.Update(std::move(keys));
    // Ended pairs are moved out of touching_ before it is overwritten below, so their exit calls
    // see the last known contact points.
    std::map<ColliderPair, Pair> ended;
    for (const auto& change : changes) {
        if (change.phase != Phase::Exit) continue;
        auto it = touching_.find(change.pair);
        if (it != touching_.end()) ended.emplace(change.pair, std::move(it->second));
    }
    // Copied before any callback runs: Forget may then edit touching_ from inside a callback while
    // the loop reads only current_, ended and changes.
    touching_ = current_;
    for (const auto& change : changes) {
        const auto& source = change.phase == Phase::Exit ? ended : current_;
        const auto it = source.find(change.pair);
        if (it != source.end() && Alive(it->second.a, it->second.b))
            DispatchPair(it->second, change.phase);
    }
}

// Drops the collider from both the tracker and touching_, so the next Dispatch does not compare
// against pairs it was part of.
void ContactReporter2D::Forget(std::uint64_t colliderId) {
    tracker_.Forget(colliderId);
    std::erase_if(touching_, [colliderId](const auto& entry) {
        return entry.first.first == colliderId || entry.first.second == colliderId;
    });
}

void ContactReporter2D::DispatchPair(const Pair& pair, Phase phase) {
    for (int side = 0; side < 2; ++side) {
        if (!Alive(pair.a, pair.b)) return;
        Collider2D& self = side == 0 ? *pair.a : *pair.b;
        Collider2D& other = side == 0 ? *pair.b : *pair.a;
        // Trigger callbacks receive just the other collider, so the description is built for solid
        // contacts only.
        const Collision2D collision = pair.trigger ? Collision2D{} : Describe(pair, side == 0);
        for (Behaviour* b : Receivers(self)) {
            if (!Alive(pair.a, pair.b)) return;
            // Checked right before the call, because an earlier receiver may have disabled this
            // behaviour.
            if (!b->isActiveAndEnabled()) continue;
            if (pair.trigger) {
                if (phase == Phase::Enter) b->OnTriggerEnter2D(other);
                if (phase == Phase::Stay) b->OnTriggerStay2D(other);
                if (phase == Phase::Exit) b->OnTriggerExit2D(other);
            } else {
                if (phase == Phase::Enter) b->OnCollisionEnter2D(collision);
                if (phase == Phase::Stay) b->OnCollisionStay2D(collision);
                if (phase == Phase::Exit) b->OnCollisionExit2D(collision);
            }
        }
    }
}

Collision2D ContactReporter2D::Describe(const Pair& pair, bool fromA) {
    Collider2D& self = fromA ? *pair.a : *pair.b;
    Collider2D& other = fromA ? *pair.b : *pair.a;
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    c.gameObject = other.gameObject();
    // The transform is the rigidbody's when there is one, whereas gameObject stays the collider's
    // own.
    c.transform = c.rigidbody ? c.rigidbody->transform() : other.transform();
    c.relativeVelocity = BodyVelocity(self) - BodyVelocity(other);
    // Points are stored as a sees them, so b gets the normal reversed. Relative velocity flips
    // too: if a moves at 5 towards a resting b, a sees 5 and b sees -5.
    const float sign = fromA ? 1.0f : -1.0f;
    for (const ContactPoint2D& p : pair.points)
        c.contacts.push_back({p.point, p.normal * sign, p.separation, &other, &self});
    return c;
}

}  // namespace engine
