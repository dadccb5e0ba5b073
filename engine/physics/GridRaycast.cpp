#include "engine/physics/GridRaycast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

namespace {

// Longer rays (a camera's line of sight) walk the tree: it culls a long ray better.
constexpr int MaxCells = 64;

struct Hit {
    btVector3 normal;
    float fraction;
    int triangle;
};

// Bullet's triangle test, keeping every hit nearer than the caller's closest so far.
class Collector final : public btTriangleRaycastCallback {
public:
    Collector(const btVector3& from, const btVector3& to, unsigned int flags, float closest)
        : btTriangleRaycastCallback(from, to, flags) {
        m_hitFraction = closest;
    }

    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override {
        hits.push_back({normal, fraction, triangle});
        return m_hitFraction;
    }

    std::vector<Hit> hits;
};

// Bullet's triangle test counts a point within about 1e-4 of a cell outside a triangle's edge as
// on it; cells this close (in cells) to the ray are tested too.
constexpr float EdgeSlack = 1e-3f;

// The cell range [lo, hi] under a..b along one axis; false when it spans more than MaxCells.
bool CellsAlong(float a, float b, float cell, int cells, int& lo, int& hi) {
    const float first = std::floor(std::min(a, b) / cell - EdgeSlack);
    const float last = std::floor(std::max(a, b) / cell + EdgeSlack);
    if (!(last >= 0.0f) || !(first <= static_cast<float>(cells - 1))) {
        lo = 0;
        hi = -1;
        return true;
    }
    if (last - first > static_cast<float>(MaxCells)) return false;
    lo = std::max(static_cast<int>(first), 0);
    hi = std::min(static_cast<int>(last), cells - 1);
    return true;
}

void TestCell(const CollisionMesh& mesh, int cell, Collector& collector) {
    for (int t = cell * 2; t < cell * 2 + 2; ++t) {
        btVector3 corners[3];
        for (int j = 0; j < 3; ++j) corners[j] = bullet::ToBt(mesh.vertices[mesh.triangles[t * 3 + j]]);
        collector.processTriangle(corners, 0, t);
    }
}

}  // namespace

bool GridRaycast::Answer(const CollisionMesh& mesh, const btCollisionObject& object,
                         const btVector3& rayFromWorld, const btVector3& rayToWorld,
                         btCollisionWorld::RayResultCallback& result) {
    const btTransform& pose = object.getWorldTransform();
    const btTransform toLocal = pose.inverse();
    const btVector3 from = toLocal * rayFromWorld;
    const btVector3 to = toLocal * rayToWorld;
    const int cells = mesh.gridSide - 1;
    int i0, i1, k0, k1;
    if (!CellsAlong(from.x(), to.x(), mesh.gridCell, cells, i0, i1) ||
        !CellsAlong(from.z(), to.z(), mesh.gridCell, cells, k0, k1) ||
        (i1 - i0 + 1) * (k1 - k0 + 1) > MaxCells) {
        return false;
    }
    Collector collector(from, to, result.m_flags, result.m_closestHitFraction);
    for (int k = k0; k <= k1; ++k) {
        for (int i = i0; i <= i1; ++i) TestCell(mesh, k * cells + i, collector);
    }
    if (collector.hits.empty()) return true;
    const auto nearer = [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; };
    const Hit best = *std::min_element(collector.hits.begin(), collector.hits.end(), nearer);
    const auto ties = std::count_if(collector.hits.begin(), collector.hits.end(),
                                    [&best](const Hit& h) { return h.fraction == best.fraction; });
    if (ties > 1) return false;
    btCollisionWorld::LocalShapeInfo shape;
    shape.m_shapePart = 0;
    shape.m_triangleIndex = best.triangle;
    btCollisionWorld::LocalRayResult ray(&object, &shape, pose.getBasis() * best.normal,
                                         best.fraction);
    result.addSingleResult(ray, true);
    return true;
}

}  // namespace engine
