#include "engine/physics/GriddedBroadphase.h"

#include <algorithm>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// Columns of 32 m over a square of 4 km centred on the origin; a city's colliders are mostly
// between 16 and 64 m across.
constexpr float ColumnSize = 32.0f;
constexpr int ColumnsPerSide = 128;
constexpr float GridHalfSize = ColumnSize * ColumnsPerSide / 2.0f;
// A proxy spanning more columns than this on one side is tested by every query instead.
constexpr int WideColumns = 16;
// A ray crossing more columns than this walks the trees as Bullet does.
constexpr int MaxQueryColumns = 256;
// Covers rounding in the bounds test, which may pass a box that the ray only grazes (m).
constexpr float QueryPad = 1.0f;
// With more moving proxies than this, testing each of them in every query costs more than the
// trees' walk (a thousand cars would make the pair search quadratic), so the trees answer.
constexpr std::size_t MaxMovingTested = 64;
// Steps without new bounds after which a proxy counts as still.
constexpr int StillSteps = 2;

// Clamped to one past either edge, which also keeps huge bounds (a plane's) from overflowing.
int ColumnOf(float coordinate) {
    const float column = std::floor((coordinate + GridHalfSize) / ColumnSize);
    if (!(column >= 0.0f)) return -1;
    return column < ColumnsPerSide ? static_cast<int>(column) : ColumnsPerSide;
}

bool InGrid(int column) {
    return column >= 0 && column < ColumnsPerSide;
}

bool InFixedTree(const btDbvtProxy* proxy) {
    return proxy->stage == btDbvtBroadphase::STAGECOUNT;
}

int DepthOf(const btDbvtNode* node) {
    int depth = 0;
    for (; node->parent; node = node->parent) ++depth;
    return depth;
}

}  // namespace

GriddedBroadphase::Record& GriddedBroadphase::RecordOf(const btBroadphaseProxy* proxy) {
    const auto id = static_cast<std::size_t>(proxy->m_uniqueId);
    if (id >= records_.size()) records_.resize(id + 1);
    return records_[id];
}

btBroadphaseProxy* GriddedBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                      collisionFilterMask, dispatcher);
    RecordOf(proxy) = Record{};
    StartMoving(static_cast<btDbvtProxy*>(proxy));
    return proxy;
}

void GriddedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Unfile(static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

// Bullet updates the trees and then, when the proxy's leaf changed, collides the leaf with both
// trees; it marks a cleanup exactly then. The update is left to it, with the collision held back,
// and the collision is done here through the columns.
void GriddedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* moved = static_cast<btDbvtProxy*>(proxy);
    StartMoving(moved);
    const bool cleanup = m_needcleanup;
    const bool deferred = m_deferedcollide;
    m_needcleanup = false;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = deferred;
    const bool collide = m_needcleanup && !deferred;
    m_needcleanup = cleanup || m_needcleanup;
    if (collide) Collide(moved);
}

// The pairs btDbvt::collideTTpersistentStack finds for the leaf, first in the fixed tree and
// then in the moving one, added in the order it finds them.
void GriddedBroadphase::Collide(btDbvtProxy* moved) {
    const btDbvtVolume& volume = moved->leaf->volume;
    found_.clear();
    if (!Gather(volume.Mins(), volume.Maxs(),
                [&volume](const btVector3& mins, const btVector3& maxs) {
                    return Overlaps(volume, mins, maxs);
                })) {
        PairAdder adder(*this);
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, moved->leaf, adder);
        m_sets[0].collideTTpersistentStack(m_sets[0].m_root, moved->leaf, adder);
        return;
    }
    std::erase(found_, moved);
    Order(true);
    for (btDbvtProxy* other : found_) {
        m_paircache->addOverlappingPair(other, moved);
        ++m_newpairs;
    }
}

void GriddedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    ++steps_;
    SettleStill();
}

void GriddedBroadphase::StartMoving(btDbvtProxy* proxy) {
    Record& record = RecordOf(proxy);
    record.lastMoved = steps_;
    if (record.place == Place::Moving) return;
    Unfile(proxy);
    record.place = Place::Moving;
    record.moving = static_cast<int>(moving_.size());
    moving_.push_back(proxy);
}

void GriddedBroadphase::Unfile(btDbvtProxy* proxy) {
    Record& record = RecordOf(proxy);
    const auto drop = [proxy](std::vector<Filed>& list) {
        std::erase_if(list, [proxy](const Filed& f) { return f.proxy == proxy; });
    };
    switch (record.place) {
        case Place::Moving: {
            btDbvtProxy* last = moving_.back();
            moving_[static_cast<std::size_t>(record.moving)] = last;
            RecordOf(last).moving = record.moving;
            moving_.pop_back();
            break;
        }
        case Place::Columns:
            for (int z = record.z0; z <= record.z1; ++z) {
                for (int x = record.x0; x <= record.x1; ++x)
                    drop(columns_[static_cast<std::size_t>(z * ColumnsPerSide + x)]);
            }
            break;
        case Place::Wide:
            drop(wide_);
            break;
        case Place::None:
            break;
    }
    record.place = Place::None;
    record.moving = -1;
}

void GriddedBroadphase::File(btDbvtProxy* proxy) {
    Unfile(proxy);
    const Filed filed{proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), proxy};
    Record& record = RecordOf(proxy);
    const int x0 = ColumnOf(filed.mins.x()), x1 = ColumnOf(filed.maxs.x());
    const int z0 = ColumnOf(filed.mins.z()), z1 = ColumnOf(filed.maxs.z());
    const bool fits = InGrid(x0) && InGrid(x1) && InGrid(z0) && InGrid(z1) &&
                      x1 - x0 < WideColumns && z1 - z0 < WideColumns;
    if (!fits) {
        record.place = Place::Wide;
        wide_.push_back(filed);
        return;
    }
    if (columns_.empty()) columns_.resize(ColumnsPerSide * ColumnsPerSide);
    record.place = Place::Columns;
    record.x0 = x0;
    record.x1 = x1;
    record.z0 = z0;
    record.z1 = z1;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x)
            columns_[static_cast<std::size_t>(z * ColumnsPerSide + x)].push_back(filed);
    }
}

void GriddedBroadphase::SettleStill() {
    for (std::size_t i = moving_.size(); i-- > 0;) {
        btDbvtProxy* proxy = moving_[i];
        if (steps_ - RecordOf(proxy).lastMoved >= StillSteps) File(proxy);
    }
}

void GriddedBroadphase::PairAdder::Process(const btDbvtNode* a, const btDbvtNode* b) {
    if (a == b) return;
    broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                               static_cast<btDbvtProxy*>(b->data));
    ++broadphase.m_newpairs;
}

// btDbvt::rayTestInternal's test of one node, on the same numbers.
bool GriddedBroadphase::Passes(const Ray& ray, const btVector3& mins, const btVector3& maxs) {
    const btVector3 bounds[2] = {mins - ray.aabbMax, maxs - ray.aabbMin};
    btScalar tmin = 1.f;
    return btRayAabb2(ray.from, ray.callback.m_rayDirectionInverse, ray.callback.m_signs, bounds,
                      tmin, 0.f, ray.callback.m_lambda_max);
}

// The trees' own overlap test.
bool GriddedBroadphase::Overlaps(const btDbvtVolume& volume, const btVector3& mins,
                                 const btVector3& maxs) {
    return Intersect(volume, btDbvtVolume::FromMM(mins, maxs));
}

template <class Test>
bool GriddedBroadphase::Gather(const btVector3& lo, const btVector3& hi, const Test& passes) {
    const btVector3 pad(QueryPad, QueryPad, QueryPad);
    const int x0 = std::max(ColumnOf(lo.x() - pad.x()), 0);
    const int x1 = std::min(ColumnOf(hi.x() + pad.x()), ColumnsPerSide - 1);
    const int z0 = std::max(ColumnOf(lo.z() - pad.z()), 0);
    const int z1 = std::min(ColumnOf(hi.z() + pad.z()), ColumnsPerSide - 1);
    const int columns = std::max(x1 - x0 + 1, 0) * std::max(z1 - z0 + 1, 0);
    if (!columns_.empty() && columns > MaxQueryColumns) return false;
    if (moving_.size() > MaxMovingTested) return false;
    const auto live = [&passes](const btDbvtProxy* proxy) {
        return passes(proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs());
    };
    const auto consider = [&](const Filed& filed) {
        if (passes(filed.mins, filed.maxs) && live(filed.proxy)) found_.push_back(filed.proxy);
    };
    for (btDbvtProxy* proxy : moving_) {
        if (live(proxy)) found_.push_back(proxy);
    }
    for (const Filed& filed : wide_) consider(filed);
    if (columns_.empty()) return true;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (const Filed& filed : columns_[static_cast<std::size_t>(z * ColumnsPerSide + x)])
                consider(filed);
        }
    }
    return true;
}

// A proxy filed in several columns is found once for each.
void GriddedBroadphase::Order(bool fixedFirst) {
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    std::sort(found_.begin(), found_.end(),
              [fixedFirst](const btDbvtProxy* a, const btDbvtProxy* b) {
                  if (InFixedTree(a) != InFixedTree(b)) return InFixedTree(a) == fixedFirst;
                  return Precedes(a, b);
              });
}

void GriddedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    btVector3 lo = rayFrom, hi = rayFrom;
    lo.setMin(rayTo);
    hi.setMax(rayTo);
    const Ray ray{rayFrom, rayCallback, aabbMin, aabbMax};
    // A box clear of the ray's own box by the pad cannot pass the slab test: that costs less to
    // see than the test, and most of the moving proxies every ray meets are far from it.
    const btVector3 pad(QueryPad, QueryPad, QueryPad);
    const btVector3 reachLo = lo + aabbMin - pad, reachHi = hi + aabbMax + pad;
    found_.clear();
    if (!Gather(lo + aabbMin, hi + aabbMax, [&](const btVector3& mins, const btVector3& maxs) {
            return TestAabbAgainstAabb2(mins, maxs, reachLo, reachHi) && Passes(ray, mins, maxs);
        })) {
        btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
        return;
    }
    Order(false);
    for (btDbvtProxy* proxy : found_) rayCallback.process(proxy);
}

// Both leaves are in the same tree.
bool GriddedBroadphase::Precedes(const btDbvtProxy* a, const btDbvtProxy* b) {
    if (a == b) return false;
    const btDbvtNode* na = a->leaf;
    const btDbvtNode* nb = b->leaf;
    int da = DepthOf(na), db = DepthOf(nb);
    for (; da > db; --da) na = na->parent;
    for (; db > da; --db) nb = nb->parent;
    while (na->parent != nb->parent) {
        na = na->parent;
        nb = nb->parent;
    }
    return na == na->parent->childs[1];
}

}  // namespace engine
