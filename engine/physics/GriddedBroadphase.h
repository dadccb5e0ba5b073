#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's tree broadphase, with ray and sweep queries that find their leaves through a grid of
// columns instead of walking the trees. A city's thousands of colliders overlap too much for the
// trees to cull a short ray well: a wheel's ray used to test a hundred nodes to reach two leaves.
//
// Queries still see exactly what Bullet's walk would: a leaf is reached there if and only if the
// ray passes its own bounds (every node's bounds hold its children's, and the test only grows
// with the box), so the same test is run on the same leaf bounds, and the leaves are handed on in
// the order the walk meets them (the moving tree first, a node's second child before its first).
// Pairs, bounds and both trees are Bullet's own and untouched.
//
// A proxy whose bounds changed in the last steps is tested on its own; one that has kept still is
// filed in the columns it covers with a copy of its bounds. Bullet only ever shrinks the bounds of
// a proxy that is not updated (moving it to the fixed tree), so the copy holds the real bounds and
// a ray that misses the copy misses the leaf.
class GriddedBroadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;

private:
    struct Filed {
        btVector3 mins;
        btVector3 maxs;
        btDbvtProxy* proxy = nullptr;
    };
    enum class Place : std::uint8_t { None, Moving, Columns, Wide };
    struct Record {
        Place place = Place::None;
        int lastMoved = 0;
        int moving = -1;  // its index in moving_
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    };
    struct Ray {
        const btVector3& from;
        const btBroadphaseRayCallback& callback;
        const btVector3& aabbMin;
        const btVector3& aabbMax;
    };

    Record& RecordOf(const btBroadphaseProxy* proxy);
    void StartMoving(btDbvtProxy* proxy);
    void Unfile(btDbvtProxy* proxy);
    void File(btDbvtProxy* proxy);
    void SettleStill();
    static bool Passes(const Ray& ray, const btVector3& mins, const btVector3& maxs);
    void Consider(const Ray& ray, const Filed& filed);
    void Collect(const Ray& ray, const btVector3& rayTo);
    // Whether Bullet's walk meets leaf `a` before leaf `b`.
    static bool Precedes(const btDbvtProxy* a, const btDbvtProxy* b);

    std::vector<Record> records_;  // by the proxies' unique ids
    std::vector<btDbvtProxy*> moving_;
    std::vector<Filed> wide_;  // too large for the columns, or outside them
    std::vector<std::vector<Filed>> columns_;
    std::vector<btDbvtProxy*> found_;
    int steps_ = 0;
};

}  // namespace engine
