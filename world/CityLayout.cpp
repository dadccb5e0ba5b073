/*
 * Answers questions about a finished city: surface height, distance to water, the road, bridge or
 * district at a point, and places on lanes. Road and lane searches go through two segment indices
 * that BuildIndex fills, so it must run once roads and lanes are complete and again if they
 * change; the other lookups scan their records directly. An index entry carries its owner's id,
 * which is then used as a position in the list, so road and lane ids must equal their positions.
 * Distances to a query point ignore height, while lengths along a lane include it.
 */
#include "world/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr float kIndexCell = 40.0f;
// Handed out by reference for an unknown id, so it has to outlive the call; a local empty vector
// would leave the caller with a dangling reference.
const std::vector<int> kNone;

// Whether the segment of `e` may lie within `reach` of (x, z); one that cannot is passed over
// before its points are read, which changes no answer.
bool MayReach(const SegmentIndex::Entry& e, float x, float z, float reach) {
    const float r = reach + SegmentIndex::gapSlack;
    return e.GapSquared(x, z) <= r * r;
}

}  // namespace

float LanePoint::yaw() const {
    return PlaneGeometry::YawOf(direction);
}

float CityLayout::HeightAt(float x, float z) const {
    const float ground = terrain.HeightAt(x, z);
    // BridgeAt returns a bridge's id, which serves as an index here, so bridge ids must match
    // their positions. Taking the higher of deck and ground keeps the surface from dropping below
    // terrain that rises above the deck.
    const int bridge = BridgeAt(x, z);
    return bridge >= 0 ? std::max(ground, bridges[bridge].deckY) : ground;
}

float CityLayout::WaterDistance(float x, float z) const {
    // A segment is no nearer than its bounds: one whose bounds lie beyond the best so far (with
    // room for rounding) cannot lower it. Lookups come in sweeps, so the segment nearest to the
    // last point goes first and the painter's million lookups skip most segments.
    constexpr float slack = 0.01f;
    const auto& line = river.centerline;
    const auto distance = [&](size_t i) {
        return PlaneGeometry::DistanceToSegment(x, z, line[i], line[i + 1]) - river.halfWidth;
    };
    float best = std::numeric_limits<float>::max();
    // The remembered segment may come from a longer river line, so it is checked against the
    // present one before use.
    if (nearestSegment_ + 1 < line.size()) best = distance(nearestSegment_);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const engine::Vector3& a = line[i];
        const engine::Vector3& b = line[i + 1];
        const float dx = std::max({std::min(a.x, b.x) - x, 0.0f, x - std::max(a.x, b.x)});
        const float dz = std::max({std::min(a.z, b.z) - z, 0.0f, z - std::max(a.z, b.z)});
        // `best` is measured from the water's edge but the bounds from the centre line, so the
        // half width is added back: with `best` at 20 and a half width of 55, a segment whose
        // bounds lie over 75.01 m away is passed over. While `best` is still the largest float,
        // the square overflows to infinity and nothing is skipped.
        const float reach = best + river.halfWidth + slack;
        if (dx * dx + dz * dz > reach * reach) continue;
        const float d = distance(i);
        if (d < best) nearestSegment_ = i;
        best = std::min(best, d);
    }
    const engine::Vector2& lo = river.basinMin;
    const engine::Vector2& hi = river.basinMax;
    // A basin needs extent on both axes; one of zero size would otherwise count as a water's edge
    // at a single point.
    if (hi.x > lo.x && hi.y > lo.y) {
        const float dx = std::max({lo.x - x, 0.0f, x - hi.x});
        const float dz = std::max({lo.y - z, 0.0f, z - hi.y});
        const float outside = std::sqrt(dx * dx + dz * dz);
        const float inside = std::min({x - lo.x, hi.x - x, z - lo.y, hi.y - z});
        // Signed like the river distance: a point 5 m in from the nearest side gives -5, so the
        // smaller value also holds where basin and river overlap.
        best = std::min(best, outside > 0.0f ? outside : -inside);
    }
    return best;
}

int CityLayout::BridgeAt(float x, float z) const {
    for (const Bridge& b : bridges) {
        if (PlaneGeometry::InsideBox(x, z, b.center, b.size, b.yaw)) return b.id;
    }
    return -1;
}

// Gives the largest float for an unknown road, or one with fewer than two points, so a test for
// nearness sees it as far away.
float CityLayout::DistanceFromRoad(int road, float x, float z) const {
    if (road < 0 || road >= static_cast<int>(roads.size()))
        return std::numeric_limits<float>::max();
    const auto& line = roads[road].centerline;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        best = std::min(best, PlaneGeometry::DistanceToSegment(x, z, line[i], line[i + 1]));
    }
    return best;
}

int CityLayout::RoadAt(float x, float z, float margin) const {
    int found = -1;
    float best = std::numeric_limits<float>::max();
    // The widest road sets the search radius, since the road is not known until an entry is
    // visited; each candidate is then tested against its own half width.
    roadIndex_.Visit(x, z, maxRoadHalfWidth_ + margin, [&](const SegmentIndex::Entry& e) {
        if (!MayReach(e, x, z, maxRoadHalfWidth_ + margin)) return;
        const Road& r = roads[e.owner];
        const float d = PlaneGeometry::DistanceToSegment(x, z, r.centerline[e.segment],
                                                         r.centerline[e.segment + 1]);
        const float inside = d - r.halfWidth() - margin;
        // Where roads overlap, the one that holds the point deepest wins: 3 m from a centre line
        // with half width 7 gives -4 and beats 8 m from one with half width 10, at -2.
        if (inside <= 0.0f && inside < best) {
            best = inside;
            found = r.id;
        }
    });
    return found;
}

bool CityLayout::InsideMap(float x, float z) const {
    return std::fabs(x) <= kMapHalfSize && std::fabs(z) <= kMapHalfSize;
}

bool CityLayout::InsideCity(float x, float z) const {
    const float edge = cityHalfSize + 10.0f;
    return std::fabs(x) <= edge && std::fabs(z) <= edge;
}

int CityLayout::DistrictAt(float x, float z) const {
    // A city without districts yields 0, unlike the lookups that return -1.
    int found = 0;
    float best = std::numeric_limits<float>::max();
    for (const District& d : districts) {
        const float dx = d.center.x - x, dz = d.center.z - z;
        const float dist = dx * dx + dz * dz;
        if (dist < best) {
            best = dist;
            found = d.id;
        }
    }
    return found;
}

LanePoint CityLayout::ProjectOnLane(int lane, int segment, const engine::Vector3& p) const {
    const Lane& l = lanes[lane];
    const engine::Vector3& a = l.points[segment];
    const engine::Vector3& b = l.points[segment + 1];
    const float t = PlaneGeometry::ProjectOnSegment(p.x, p.z, a, b);
    LanePoint out;
    out.lane = lane;
    out.segment = segment;
    out.position = engine::Vector3::LerpUnclamped(a, b, t);
    out.direction = PlaneGeometry::Flat(b - a).normalized();
    out.distance = PlaneGeometry::FlatDistance(p, out.position);
    // The length before the segment is summed in three dimensions, the measure PointOnLane also
    // uses, so `along` can be passed back to it.
    float along = 0.0f;
    for (int s = 0; s < segment; ++s)
        along += engine::Vector3::Distance(l.points[s], l.points[s + 1]);
    out.along = along + engine::Vector3::Distance(a, out.position);
    return out;
}

LanePoint CityLayout::NearestLanePoint(const engine::Vector3& p, float maxDistance,
                                       bool roadLanesOnly) const {
    LanePoint best;
    // Starting from the limit makes it double as the cut-off: the first lane taken must be nearer
    // than `maxDistance` by more than the tie margin, and the reach shrinks with each nearer find.
    float bestDistance = maxDistance;
    int bestLane = -1, bestSegment = 0;
    laneIndex_.Visit(p.x, p.z, maxDistance, [&](const SegmentIndex::Entry& e) {
        // Farther than the best by more than the tie margin: it could neither win nor tie.
        if (!MayReach(e, p.x, p.z, bestDistance + 1e-4f)) return;
        const Lane& l = lanes[e.owner];
        if (roadLanesOnly && l.isConnector()) return;
        const float d = PlaneGeometry::DistanceToSegment(p.x, p.z, l.points[e.segment],
                                                         l.points[e.segment + 1]);
        // Road lanes before connectors at equal distance: a car is put on a road, not mid-turn.
        const bool better =
            d < bestDistance - 1e-4f || (d <= bestDistance + 1e-4f && bestLane >= 0 &&
                                         lanes[bestLane].isConnector() && !l.isConnector());
        if (better) {
            // A road lane that wins a tie may be slightly farther than the connector it replaces;
            // keeping the smaller distance stops the limit from creeping outwards.
            bestDistance = std::min(d, bestDistance);
            bestLane = e.owner;
            bestSegment = e.segment;
        }
    });
    if (bestLane >= 0) best = ProjectOnLane(bestLane, bestSegment, p);
    return best;
}

std::vector<int> CityLayout::LanesNear(const engine::Vector3& p, float radius) const {
    std::vector<int> found;
    laneIndex_.Visit(p.x, p.z, radius, [&](const SegmentIndex::Entry& e) {
        if (!MayReach(e, p.x, p.z, radius)) return;
        const Lane& l = lanes[e.owner];
        const float d = PlaneGeometry::DistanceToSegment(p.x, p.z, l.points[e.segment],
                                                         l.points[e.segment + 1]);
        if (d <= radius) found.push_back(e.owner);
    });
    // A lane is added once for each of its segments in reach; sorting brings the repeats together
    // for `unique` and makes the order independent of how the index is walked.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

LanePoint CityLayout::PointOnLane(int lane, float along) const {
    if (lane < 0 || lane >= static_cast<int>(lanes.size()) || lanes[lane].points.size() < 2)
        return {};
    const Lane& l = lanes[lane];
    float left = std::max(along, 0.0f);
    const int last = static_cast<int>(l.points.size()) - 2;
    for (int s = 0; s <= last; ++s) {
        const float length = engine::Vector3::Distance(l.points[s], l.points[s + 1]);
        // With segments of 10 and 5 m, 12 leaves 2 for the second, so t is 0.4. The last segment
        // takes whatever remains: 20 ends at the lane's last point, with t held at 1. A segment of
        // no length uses its start instead of dividing by zero.
        if (left <= length || s == last) {
            const float t = length > 0.0f ? std::min(left / length, 1.0f) : 0.0f;
            LanePoint out;
            out.lane = lane;
            out.segment = s;
            out.position = engine::Vector3::LerpUnclamped(l.points[s], l.points[s + 1], t);
            out.direction = PlaneGeometry::Flat(l.points[s + 1] - l.points[s]).normalized();
            out.along = std::clamp(along, 0.0f, l.length);
            return out;
        }
        left -= length;
    }
    return {};
}

const std::vector<int>& CityLayout::Successors(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(lanes.size())) return kNone;
    return lanes[lane].successors;
}

const std::vector<int>& CityLayout::WaypointNeighbours(int waypoint) const {
    if (waypoint < 0 || waypoint >= static_cast<int>(waypoints.size())) return kNone;
    return waypoints[waypoint].connections;
}

int CityLayout::NearestWaypoint(const engine::Vector3& p) const {
    int found = -1;
    float best = std::numeric_limits<float>::max();
    for (const Waypoint& w : waypoints) {
        const float d = PlaneGeometry::FlatDistance(p, w.position);
        if (d < best) {
            best = d;
            found = w.id;
        }
    }
    return found;
}

int CityLayout::NearestJunction(const engine::Vector3& p) const {
    int found = -1;
    float best = std::numeric_limits<float>::max();
    for (const Junction& j : junctions) {
        const float d = PlaneGeometry::FlatDistance(p, j.position);
        if (d < best) {
            best = d;
            found = j.id;
        }
    }
    return found;
}

int CityLayout::NearestSpawnSpot(const engine::Vector3& p) const {
    int found = -1;
    float best = std::numeric_limits<float>::max();
    // Spawn spots are plain poses without an id, so the position in the list is returned, or -1
    // when the list is empty.
    for (size_t i = 0; i < spawnSpots.size(); ++i) {
        const float d = PlaneGeometry::FlatDistance(p, spawnSpots[i].position);
        if (d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

void CityLayout::BuildIndex() {
    const engine::Vector2 origin{-kMapHalfSize, -kMapHalfSize};
    // Both indices are replaced, not added to, so a second call does not enter segments twice. The
    // widest half width is renewed with them because RoadAt limits its search by it.
    laneIndex_ = SegmentIndex(origin, 2.0f * kMapHalfSize, kIndexCell);
    roadIndex_ = SegmentIndex(origin, 2.0f * kMapHalfSize, kIndexCell);
    for (const Lane& l : lanes) laneIndex_.Insert(l.id, l.points);
    maxRoadHalfWidth_ = 0.0f;
    for (const Road& r : roads) {
        roadIndex_.Insert(r.id, r.centerline);
        maxRoadHalfWidth_ = std::max(maxRoadHalfWidth_, r.halfWidth());
    }
}

}  // namespace city
