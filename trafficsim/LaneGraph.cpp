/*
 * Holds the lanes and junctions as a graph and answers where a point lies on it. The graph is
 * built with AddJunction, AddLane and Connect, and then Finish derives lengths, bends,
 * predecessors, approaches, conflicts and the spatial index; queries depend on that data, so
 * Finish must follow any change. Ids are positions in the lists, which is why a broken lane is
 * emptied and not removed. Nearest uses the index to pick a segment and Project to place the point
 * on it, while PointAt goes the other way, from a distance to a place.
 */
#include "trafficsim/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace trafficsim {

namespace {

constexpr float kIndexCell = 40.0f;
// Two connectors whose centre lines come closer than this cannot be driven at the same time:
// a car's width and a margin.
constexpr float kConflictDistance = 2.6f;

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

float FlatLength(const engine::Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Heading change from `in` to `out`, degrees, right positive (yaw 90 faces +x).
float TurnAngle(const engine::Vector3& in, const engine::Vector3& out) {
    // From +z to +x the cross term is -1 and the dot 0, so atan2(1, 0) gives +90, a right turn.
    const float cross = in.x * out.z - in.z * out.x;
    const float dot = in.x * out.x + in.z * out.z;
    return std::atan2(-cross, dot) * engine::Mathf::Rad2Deg;
}

// Where p falls along a to b on the ground: 0 at a, 1 at b, and outside that range when p lies
// before or past the segment. A segment without length gives 0, which avoids dividing by zero.
float SegmentParameter(const engine::Vector3& p, const engine::Vector3& a,
                       const engine::Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    return len2 > 0.0f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
}

float SegmentDistance(const engine::Vector3& p, const engine::Vector3& a,
                      const engine::Vector3& b) {
    // Clamping measures to the segment itself and not to the endless line through it.
    const float t = std::clamp(SegmentParameter(p, a, b), 0.0f, 1.0f);
    return FlatLength(p - engine::Vector3::LerpUnclamped(a, b, t));
}

float SegmentsDistance(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                       const engine::Vector3& d) {
    // Crossing segments meet; otherwise the nearest pair involves an end point.
    const auto side = [](const engine::Vector3& p, const engine::Vector3& q,
                         const engine::Vector3& r) {
        return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
    };
    const float s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    // The segments cross when each one's ends lie on different sides of the other. Touching or
    // collinear ones may fail this test, but the end-point distances below then give 0.
    if (((s1 > 0) != (s2 > 0)) && ((s3 > 0) != (s4 > 0))) return 0.0f;
    return std::min({SegmentDistance(a, c, d), SegmentDistance(b, c, d), SegmentDistance(c, a, b),
                     SegmentDistance(d, a, b)});
}

// Whether two segments' ground bounds lie farther apart than `gap` (m) along x or z: then the
// segments do too.
bool Apart(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
           const engine::Vector3& d, float gap) {
    const auto apartAlong = [gap](float a0, float a1, float b0, float b1) {
        // Spans 0 to 10 and 13 to 20 are 3 m apart, which rules the pair out for a gap of 2.61 m.
        return std::min(b0, b1) - std::max(a0, a1) > gap || std::min(a0, a1) - std::max(b0, b1) > gap;
    };
    return apartAlong(a.x, b.x, c.x, d.x) || apartAlong(a.z, b.z, c.z, d.z);
}

}  // namespace

int LaneGraph::AddJunction(const engine::Vector3& position, bool signalled) {
    Junction j;
    j.position = position;
    j.signalled = signalled;
    // Each junction's signals are shifted against those of the one before: 0, 7.3, 14.6 and so on.
    j.signalOffset = static_cast<float>(junctions_.size()) * 7.3f;
    junctions_.push_back(j);
    return static_cast<int>(junctions_.size()) - 1;
}

int LaneGraph::AddLane(Lane lane) {
    lanes_.push_back(std::move(lane));
    return static_cast<int>(lanes_.size()) - 1;
}

void LaneGraph::Connect(int from, int to) {
    // Only `from` is checked, since it is indexed here; `to` may name a lane added later, and
    // Finish drops it if it never comes.
    if (from < 0 || from >= laneCount()) {
        engine::Debug::LogWarning("LaneGraph: no lane " + std::to_string(from) +
                                  " to connect from");
        return;
    }
    lanes_[from].successors.push_back(to);
}

void LaneGraph::DropBrokenReferences() {
    const int count = laneCount();
    for (int id = 0; id < count; ++id) {
        Lane& l = lanes_[id];
        if (l.points.size() < 2) {
            // A lane that is wholly empty is passed over in silence; only one with leftover data
            // is worth a warning.
            if (!l.points.empty() || !l.successors.empty())
                engine::Debug::LogWarning("LaneGraph: lane " + std::to_string(id) +
                                          " has fewer than two points; no car drives on it");
            l.points.clear();
            l.successors.clear();
        }
        if (l.junction >= junctionCount()) l.junction = -1;
        if (l.endJunction >= junctionCount()) l.endJunction = -1;
        const auto broken = [&](int s) {
            // Testing the point count also catches short lanes with higher ids that this loop has
            // not emptied yet.
            return s < 0 || s >= count || lanes_[s].points.size() < 2;
        };
        const size_t before = l.successors.size();
        std::erase_if(l.successors, broken);
        if (l.successors.size() != before)
            engine::Debug::LogWarning("LaneGraph: lane " + std::to_string(id) +
                                      " names a successor that does not exist; dropped");
    }
}

void LaneGraph::Measure(Lane& l) const {
    // Each station is the distance from the lane's start to that point: points 10 m and then 15 m
    // apart give 0, 10 and 25. Heights count here, while headings are taken on the ground plane.
    l.stations.assign(l.points.size(), 0.0f);
    for (size_t i = 1; i < l.points.size(); ++i)
        l.stations[i] = l.stations[i - 1] + engine::Vector3::Distance(l.points[i - 1], l.points[i]);
    l.length = l.points.empty() ? 0.0f : l.stations.back();
    l.turn = 0.0f;
    l.curvature = 0.0f;
    if (l.points.size() < 2) return;
    const auto dirAt = [&](size_t s) { return Flat(l.points[s + 1] - l.points[s]).normalized(); };
    // Compares only the first and last headings, so a lane that bends right and then equally left
    // has a turn of 0.
    l.turn = TurnAngle(dirAt(0), dirAt(l.points.size() - 2));
    for (size_t i = 1; i + 1 < l.points.size(); ++i) {
        const float bend = std::fabs(TurnAngle(dirAt(i - 1), dirAt(i))) * engine::Mathf::Deg2Rad;
        // Curvature is the bend at a point divided by half the length of the two segments around
        // it. A bend of 0.2 rad between two 10 m segments gives 0.2 / 10 = 0.02, a radius of 50 m.
        // The sharpest point sets the lane's value.
        const float span = 0.5f * (l.stations[i + 1] - l.stations[i - 1]);
        // Points almost on top of each other would turn a tiny bend into an enormous curvature.
        if (span > 0.01f) l.curvature = std::max(l.curvature, bend / span);
    }
}

bool LaneGraph::PathsMeet(const Lane& a, const Lane& b) const {
    // Room for rounding, so the bounds never rule out a pair the exact distance would keep.
    constexpr float reach = kConflictDistance + 0.01f;
    for (size_t i = 0; i + 1 < a.points.size(); ++i) {
        for (size_t k = 0; k + 1 < b.points.size(); ++k) {
            const engine::Vector3 &p = a.points[i], &q = a.points[i + 1];
            const engine::Vector3 &r = b.points[k], &s = b.points[k + 1];
            // The cheap bounds test goes first, as this runs for each pair of segments of the two
            // paths.
            if (!Apart(p, q, r, s, reach) && SegmentsDistance(p, q, r, s) < kConflictDistance)
                return true;
        }
    }
    return false;
}

// Needs predecessors filled in and the old conflict lists cleared, as Finish does before calling
// it. Only connectors of the same junction are compared.
void LaneGraph::FindConflicts() {
    std::vector<std::vector<int>> byJunction(junctions_.size());
    for (int id = 0; id < laneCount(); ++id) {
        if (lanes_[id].isConnector() && lanes_[id].length > 0.0f)
            byJunction[lanes_[id].junction].push_back(id);
    }
    for (const std::vector<int>& connectors : byJunction) {
        for (size_t i = 0; i < connectors.size(); ++i) {
            for (size_t k = i + 1; k < connectors.size(); ++k) {
                Lane& a = lanes_[connectors[i]];
                Lane& b = lanes_[connectors[k]];
                // Connectors out of one lane share their start: the cars on them queue.
                if (a.predecessors == b.predecessors) continue;
                // Paths that end in the same lanes conflict whatever their shape, because their
                // cars would meet at the exit.
                const bool merge = !a.successors.empty() && a.successors == b.successors;
                if (merge || PathsMeet(a, b)) {
                    // Each pair is visited once and entered on both sides, so a conflict can be
                    // looked up from either connector.
                    a.conflicts.push_back(connectors[k]);
                    b.conflicts.push_back(connectors[i]);
                }
            }
        }
    }
}

void LaneGraph::Finish() {
    // Must come first: the loops below index lanes and junctions by the stored ids without
    // checking them again.
    DropBrokenReferences();
    for (Lane& l : lanes_) {
        Measure(l);
        // Derived lists are emptied before refilling, so a second Finish does not double their
        // entries.
        l.predecessors.clear();
        l.conflicts.clear();
    }
    for (Junction& j : junctions_) j.approaches.clear();
    for (int id = 0; id < laneCount(); ++id) {
        for (int s : lanes_[id].successors) lanes_[s].predecessors.push_back(id);
        const Lane& l = lanes_[id];
        // Uses the length from Measure, so an emptied lane does not become an approach.
        if (!l.isConnector() && l.endJunction >= 0 && l.length > 0.0f)
            junctions_[l.endJunction].approaches.push_back(id);
    }
    FindConflicts();
    std::vector<std::vector<engine::Vector3>> lines;
    lines.reserve(lanes_.size());
    // Emptied lanes keep their place in `lines`, so a line's position stays equal to its lane id,
    // which Nearest relies on.
    for (const Lane& l : lanes_) lines.push_back(l.points);
    index_.Reset(lines, kIndexCell);
}

LanePoint LaneGraph::PointAt(int id, float along) const {
    if (!validLane(id)) return {};
    const Lane& l = lanes_[id];
    const float s = std::clamp(along, 0.0f, l.length);
    // Finds the first station beyond s; the segment starts one before it. With stations 0, 10 and
    // 25, s = 12 gives segment 1 and t = 2/15. At s = 25 there is no later station, and the clamp
    // keeps the last segment with t = 1.
    const auto it = std::upper_bound(l.stations.begin(), l.stations.end(), s);
    const int seg = std::clamp(static_cast<int>(it - l.stations.begin()) - 1, 0,
                               static_cast<int>(l.points.size()) - 2);
    const float span = l.stations[seg + 1] - l.stations[seg];
    const float t = span > 0.0f ? (s - l.stations[seg]) / span : 0.0f;
    LanePoint out;
    out.lane = id;
    out.along = s;
    out.position = engine::Vector3::LerpUnclamped(l.points[seg], l.points[seg + 1], t);
    out.direction = Flat(l.points[seg + 1] - l.points[seg]).normalized();
    return out;
}

// `segmentHint` is both input and output: passing back the last result lets a moving car's search
// start where it left off. Unlike PointAt, the result may lie before the start or past the end of
// the lane, so callers can see an overshoot.
LanePoint LaneGraph::Project(int id, const engine::Vector3& p, int& segmentHint) const {
    if (!validLane(id)) return {};
    const Lane& l = lanes_[id];
    const int last = static_cast<int>(l.points.size()) - 2;
    int seg = std::clamp(segmentHint, 0, last);
    float t = SegmentParameter(p, l.points[seg], l.points[seg + 1]);
    // Walk along the polyline towards the point; the steps are bounded by the segment count.
    for (int steps = 0; steps <= last; ++steps) {
        if (t > 1.0f && seg < last) {
            ++seg;
        } else if (t < 0.0f && seg > 0) {
            --seg;
        } else {
            break;
        }
        t = SegmentParameter(p, l.points[seg], l.points[seg + 1]);
    }
    // Only the lane's two outer ends may extend; at inner joints t stays within the segment. On a
    // first segment of 10 m, t = -0.2 gives -2 m along.
    if (seg > 0 && seg < last) t = std::clamp(t, 0.0f, 1.0f);
    if (seg == 0 && last > 0) t = std::min(t, 1.0f);
    if (seg == last && last > 0) t = std::max(t, 0.0f);
    segmentHint = seg;
    const float span = l.stations[seg + 1] - l.stations[seg];
    LanePoint out;
    out.lane = id;
    out.along = l.stations[seg] + t * span;
    out.position = engine::Vector3::LerpUnclamped(l.points[seg], l.points[seg + 1], t);
    out.direction = Flat(l.points[seg + 1] - l.points[seg]).normalized();
    out.distance = FlatLength(p - out.position);
    return out;
}

LanePoint LaneGraph::Nearest(const engine::Vector3& p, float maxDistance,
                             bool roadLanesOnly) const {
    std::vector<LaneIndex::Entry> near;
    index_.Gather(p.x, p.z, maxDistance, near);
    int bestLane = -1, bestSegment = 0;
    float best = maxDistance;
    for (const LaneIndex::Entry& e : near) {
        const Lane& l = lanes_[e.lane];
        if (l.length <= 0.0f || (roadLanesOnly && l.isConnector())) continue;
        const float d = SegmentDistance(p, l.points[e.segment], l.points[e.segment + 1]);
        // Where a road lane and a connector are equally near to within a millimetre, as at their
        // shared end, the road lane wins whichever comes first.
        const bool roadOverConnector = bestLane >= 0 && lanes_[bestLane].isConnector() &&
                                       !l.isConnector() && d <= best + 1e-3f;
        if (d < best - 1e-3f || roadOverConnector) {
            // A road lane that wins such a tie may be slightly farther, so the minimum keeps the
            // limit from creeping up.
            best = std::min(best, d);
            bestLane = e.lane;
            bestSegment = e.segment;
        }
    }
    if (bestLane < 0) return {};
    LanePoint out = Project(bestLane, p, bestSegment);
    // Project can run past the lane's ends; the distance along is brought back between 0 and the
    // length.
    out.along = std::clamp(out.along, 0.0f, lanes_[bestLane].length);
    return out;
}

}  // namespace trafficsim
