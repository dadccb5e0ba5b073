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

void GriddedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    StartMoving(static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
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
    Record& moved = RecordOf(proxy);
    moved.place = Place::Moving;
    moved.moving = static_cast<int>(moving_.size());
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

// btDbvt::rayTestInternal's test of one node, on the same numbers.
bool GriddedBroadphase::Passes(const Ray& ray, const btVector3& mins, const btVector3& maxs) {
    const btVector3 bounds[2] = {mins - ray.aabbMax, maxs - ray.aabbMin};
    btScalar tmin = 1.f;
    return btRayAabb2(ray.from, ray.callback.m_rayDirectionInverse, ray.callback.m_signs, bounds,
                      tmin, 0.f, ray.callback.m_lambda_max);
}

void GriddedBroadphase::Consider(const Ray& ray, const Filed& filed) {
    if (!Passes(ray, filed.mins, filed.maxs)) return;
    const btDbvtVolume& live = filed.proxy->leaf->volume;
    if (Passes(ray, live.Mins(), live.Maxs())) found_.push_back(filed.proxy);
}

void GriddedBroadphase::Collect(const Ray& ray, const btVector3& rayTo) {
    for (btDbvtProxy* proxy : moving_) {
        const btDbvtVolume& live = proxy->leaf->volume;
        if (Passes(ray, live.Mins(), live.Maxs())) found_.push_back(proxy);
    }
    for (const Filed& filed : wide_) Consider(ray, filed);
    if (columns_.empty()) return;
    const btVector3 pad(QueryPad, QueryPad, QueryPad);
    btVector3 lo = ray.from, hi = ray.from;
    lo.setMin(rayTo);
    hi.setMax(rayTo);
    lo += ray.aabbMin - pad;
    hi += ray.aabbMax + pad;
    const int x0 = std::max(ColumnOf(lo.x()), 0),
              x1 = std::min(ColumnOf(hi.x()), ColumnsPerSide - 1);
    const int z0 = std::max(ColumnOf(lo.z()), 0),
              z1 = std::min(ColumnOf(hi.z()), ColumnsPerSide - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (const Filed& filed : columns_[static_cast<std::size_t>(z * ColumnsPerSide + x)])
                Consider(ray, filed);
        }
    }
}

void GriddedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    const btVector3 extent = (rayTo - rayFrom).absolute() + (aabbMax - aabbMin);
    const float columns = (extent.x() / ColumnSize + 2.0f) * (extent.z() / ColumnSize + 2.0f);
    if (!(columns <= static_cast<float>(MaxQueryColumns))) {
        btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
        return;
    }
    found_.clear();
    Collect(Ray{rayFrom, rayCallback, aabbMin, aabbMax}, rayTo);
    // A proxy filed in several columns is found once for each.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    std::sort(found_.begin(), found_.end(), &GriddedBroadphase::Precedes);
    for (btDbvtProxy* proxy : found_) rayCallback.process(proxy);
}

bool GriddedBroadphase::Precedes(const btDbvtProxy* a, const btDbvtProxy* b) {
    if (a == b) return false;
    if (InFixedTree(a) != InFixedTree(b)) return !InFixedTree(a);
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
