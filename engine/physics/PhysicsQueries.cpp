/*
 * Answers ray, sphere sweep and overlap questions against the Bullet world. Each query checks its
 * input, hands Bullet a callback that filters objects before the exact test and colliders after
 * it, and turns what the callback gathered into engine results. Resolve maps a Bullet hit back to
 * a collider, and MakeHit adds surface data for triangle meshes. The callbacks keep a reference to
 * the caller's filter and live only for the duration of one query.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GridRaycast.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Compound children report their index where triangle meshes report a triangle; a mesh is never
// a compound child, so the shape tells the two apart.
struct Resolved {
    Collider* collider = nullptr;
    // Stays -1 unless the hit was on a triangle mesh, which tells MakeHit to leave out the surface
    // data.
    int triangle = -1;
};

// Ray and sweep results carry different Bullet types with the same field, hence the template. The
// info can be null, which gives index -1.
template <class ShapeInfo>
Resolved Resolve(const btCollisionObject* object, const ShapeInfo* info) {
    const int index = info ? info->m_triangleIndex : -1;
    const PhysicsTag* tag = PhysicsWorld::TagOf(object);
    // A tag with a collider belongs to a standalone object. Otherwise the object is a rigid body,
    // and the index picks the child of its compound.
    if (tag && tag->collider) {
        const bool mesh = object->getCollisionShape()->isConcave();
        return {tag->collider, mesh ? index : -1};
    }
    return {PhysicsWorld::ColliderOf(object, index), -1};
}

RaycastHit MakeHit(const Resolved& r, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.colliderRef = r.collider;
    if (r.triangle >= 0) {
        if (const auto* mesh = dynamic_cast<const MeshCollider*>(r.collider)) {
            // The triangle index is set only when the mesh can supply the surface data, so the
            // index and the coordinates are filled in together.
            if (mesh->SurfaceAt(r.triangle, point, hit.barycentricCoordinate, hit.textureCoord)) {
                hit.triangleIndex = r.triangle;
            }
        }
    }
    return hit;
}

// The direction must be longer than about 1e-6 so that it can be normalized. An infinite distance
// is accepted here, because Reach cuts it down.
bool ValidCast(const Vector3& origin, const Vector3& direction, float maxDistance) {
    return origin.isFinite() && direction.isFinite() && direction.sqrMagnitude() > 1e-12f &&
           !std::isnan(maxDistance) && maxDistance > 0.0f;
}

// Bullet needs a finite end point, so an endless ray becomes one of 1,000,000 m. Hit fractions
// refer to this length: 0.00005 is then 50 m.
float Reach(float maxDistance) {
    return std::min(maxDistance, 1.0e6f);
}

// Gathers ray hits in one of two ways: for the closest hit the ray gets shorter with each hit, for
// all hits it keeps its full length.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const QueryFilter& filter, bool all, const btVector3& from, const btVector3& to)
        : filter_(filter), all_(all), from_(from), to_(to) {
        // Selects Bullet's GJK convex cast for rays against convex shapes instead of its default
        // subsimplex one.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Bullet asks here, in the order of its walk, just before it tests an object: a height grid
    // answers for its mesh in its place, so its hit takes the same place among the others'.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.AcceptsObject(object)) return false;
        // Grids serve only the closest-hit query; when all hits are wanted, Bullet tests the mesh
        // itself.
        const CollisionMesh* grid = all_ ? nullptr : GridOf(object);
        // Bullet declares this method const, but the grid reports its hit to the callback, which
        // changes it; hence the cast. When the grid has answered, the result is false and Bullet
        // skips its own test of the mesh.
        return !grid || !GridRaycast::Answer(*grid, *object, from_, to_,
                                             const_cast<RayCallback&>(*this));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const Resolved resolved = Resolve(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the fraction unchanged ignores the hit: the ray is not cut short, and
        // something behind a filtered collider can still be found.
        if (!filter_.Accepts(resolved.collider)) return m_closestHitFraction;
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace)
            normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
        hits.push_back({resolved, r.m_hitFraction, normal});
        // Bullet's hasHit() looks at this field, so it is set here just as its own callbacks do.
        m_collisionObject = r.m_collisionObject;
        // The fraction stays at its starting value, so hits farther away are still reported. One
        // collider can appear several times, for example once per triangle; RaycastAll removes the
        // repeats.
        if (all_) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    struct Found {
        Resolved resolved;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> hits;

private:
    static const CollisionMesh* GridOf(const btCollisionObject* object) {
        const PhysicsTag* tag = PhysicsWorld::TagOf(object);
        return tag && tag->collider ? tag->collider->rayGrid() : nullptr;
    }

    const QueryFilter& filter_;
    bool all_;
    btVector3 from_;
    btVector3 to_;
};

// Keeps only the nearest accepted hit of a swept shape.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(const QueryFilter& filter) : filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const Resolved resolved = Resolve(r.m_hitCollisionObject, r.m_localShapeInfo);
        // A fraction of zero means the shape already touched the collider where the sweep began;
        // such hits are left out, and the sweep goes on to what lies ahead.
        if (!filter_.Accepts(resolved.collider) || r.m_hitFraction <= 0.0f)
            return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        found = resolved;
        point = r.m_hitPointLocal;
        // Bullet may give the normal in the object's own axes, so it is turned into world space
        // when the flag says so.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    Resolved found;
    btVector3 point;
    btVector3 normal;

private:
    const QueryFilter& filter_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const QueryFilter& filter, const btCollisionObject* probe)
        : filter_(filter), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Bullet also reports points that are near but still apart, with a positive distance. Only
        // touching or overlapping ones count.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe can come as either of the two objects, so the other side and its index are
        // picked to match.
        const bool probeIsA = a->getCollisionObject() == probe_;
        const btCollisionObject* other =
            probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        const int index = probeIsA ? indexB : indexA;
        const PhysicsTag* tag = PhysicsWorld::TagOf(other);
        Collider* collider =
            tag && tag->collider ? tag->collider : PhysicsWorld::ColliderOf(other, index);
        if (filter_.Accepts(collider)) found.push_back(collider);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const QueryFilter& filter_;
    const btCollisionObject* probe_;
};

}  // namespace

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             const QueryFilter& filter, RaycastHit* hit) const {
    if (!ValidCast(origin, direction, maxDistance)) return false;
    const Vector3 dir = direction.normalized();
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback callback(filter, false, from, to);
    world_.dynamics().rayTest(from, to, callback);
    if (callback.hits.empty()) return false;
    if (hit) {
        // The list can hold several hits, each taken while the ray was being shortened; the
        // smallest fraction is the closest.
        const auto& best =
            *std::min_element(callback.hits.begin(), callback.hits.end(),
                              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
        // The hit point is worked out from the fraction: with a reach of 200 m, a fraction of 0.25
        // gives a point 50 m along the ray.
        const float distance = best.fraction * reach;
        *hit = MakeHit(best.resolved, origin + dir * distance, FromBt(best.normal), distance);
    }
    return true;
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                   float maxDistance,
                                                   const QueryFilter& filter) const {
    std::vector<RaycastHit> result;
    if (!ValidCast(origin, direction, maxDistance)) return result;
    const Vector3 dir = direction.normalized();
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback callback(filter, true, from, to);
    world_.dynamics().rayTest(from, to, callback);
    // Sorting comes before the removal of repeats, so the hit kept for each collider is its
    // nearest one, and the result runs from near to far.
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& found : callback.hits) {
        const bool seen = std::any_of(result.begin(), result.end(), [&](const RaycastHit& h) {
            return h.collider() == found.resolved.collider;
        });
        if (seen) continue;
        const float distance = found.fraction * reach;
        result.push_back(
            MakeHit(found.resolved, origin + dir * distance, FromBt(found.normal), distance));
    }
    return result;
}

bool PhysicsQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                float maxDistance, const QueryFilter& filter,
                                RaycastHit* hit) const {
    if (!ValidCast(origin, direction, maxDistance) || !std::isfinite(radius) || radius <= 0.0f)
        return false;
    const Vector3 dir = direction.normalized();
    const float reach = Reach(maxDistance);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    SweepCallback callback(filter);
    world_.dynamics().convexSweepTest(&sphere, from, to, callback);
    if (!callback.found.collider) return false;
    if (hit) {
        // This is how far the sphere's centre travelled, while the reported point lies on the
        // surface it touched; the two differ by the radius in a head-on hit.
        const float distance = callback.m_closestHitFraction * reach;
        *hit = MakeHit(callback.found, FromBt(callback.point), FromBt(callback.normal), distance);
    }
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(const Vector3& center, float radius,
                                                     const QueryFilter& filter) const {
    if (!center.isFinite() || !std::isfinite(radius) || radius < 0.0f) return {};
    // Radius zero is allowed and becomes a tiny sphere, so a single point can be tested.
    btSphereShape sphere(std::max(radius, 1e-4f));
    sphere.setUserIndex(PhysicsWorld::QueryShapeIndex);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(filter, &probe);
    world_.dynamics().contactTest(&probe, callback);
    std::vector<Collider*>& found = callback.found;
    // A collider is found once per contact point. Sorting by id puts the repeats side by side, as
    // std::unique needs, and gives a result order that does not depend on Bullet's walk.
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) {
        return a->physicsState().id < b->physicsState().id;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace engine
