#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's tree broadphase, with ray and sweep queries, and the search for the pairs of a proxy
// that moved, finding their leaves through a grid of columns instead of walking the trees. A
// city's thousands of colliders overlap too much for the trees to cull well: a wheel's ray used
// to test a hundred nodes to reach two leaves, and every moving car's new bounds as many.
//
// They still meet exactly what Bullet's walk would: a leaf is reached there if and only if it
// passes the test itself (every node's bounds hold its children's, and both the ray test and the
// overlap test only grow with the box), so the same test is run on the same leaf bounds, and the
// leaves are taken in the order the walk meets them (a node's second child before its first; for
// rays the moving tree first, for pairs the fixed one). The trees, their updates and the pair
// cache are Bullet's own.
//
// A proxy whose bounds changed in the last steps is tested on its own; one that has kept still is
// filed in the columns it covers with a copy of its bounds. Bullet only ever shrinks the bounds of
// a proxy that is not updated (moving it to the fixed tree), so the copy holds the real bounds and
// whatever misses the copy misses the leaf.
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
    // What Bullet's tree collision does with a leaf pair it finds.
    struct PairAdder : btDbvt::ICollide {
        explicit PairAdder(GriddedBroadphase& broadphase) : broadphase(broadphase) {}
        void Process(const btDbvtNode* a, const btDbvtNode* b) override;
        GriddedBroadphase& broadphase;
    };

    void Collide(btDbvtProxy* moved);
    static bool Passes(const Ray& ray, const btVector3& mins, const btVector3& maxs);
    static bool Overlaps(const btDbvtVolume& volume, const btVector3& mins, const btVector3& maxs);
    // Every proxy whose leaf passes `passes` into found_, from the columns under lo..hi (x, z);
    // false, with nothing gathered, when that is too many columns or too many moving proxies.
    template <class Test>
    bool Gather(const btVector3& lo, const btVector3& hi, const Test& passes);
    // found_ without repeats, in the order Bullet's walk meets the leaves.
    void Order(bool fixedFirst);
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
