/*
 * Turns roads and junctions into a graph of lanes linked by id. Road lanes are made first and take
 * the lowest ids, then connectors are appended across the junctions, and signal heads are placed
 * at the ends of the arriving lanes. A lane's id is its index in layout_.lanes, so lanes must not
 * be reordered or removed afterwards. Every road needs at least one lane per direction and valid
 * junctions at both ends, because these are read without a check.
 */
#include "world/LaneGenerator.h"

#include <algorithm>
#include <cmath>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr int kCurveSegments = 8;
constexpr float kStraightAngle = 35.0f;

float LengthOf(const std::vector<engine::Vector3>& points) {
    float length = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        length += engine::Vector3::Distance(points[i], points[i + 1]);
    return length;
}

// Positive for a right turn, in degrees.
float TurnAngle(const engine::Vector3& in, const engine::Vector3& out) {
    // Heading along +z and leaving along +x gives cross = -1 and dot = 0, hence +90 degrees.
    const float cross = in.x * out.z - in.z * out.x;
    const float dot = in.x * out.x + in.z * out.z;
    return std::atan2(-cross, dot) * 57.2957795f;
}

}  // namespace

// Builds one lane without id, end rule or links; MakeRoadLanes adds those that do not depend on
// other roads. The lane follows the straight line between the road's end points, and inner
// centreline points only decide where extra points go.
Lane LaneGenerator::MakeRoadLane(const Road& road, bool forward, int index) const {
    Lane lane;
    lane.road = road.id;
    lane.forward = forward;
    lane.index = index;
    lane.width = road.laneWidth;
    lane.unlimited = road.unlimited;
    lane.speedLimit = road.speedLimit;
    const int startJunction = forward ? road.from : road.to;
    lane.endJunction = forward ? road.to : road.from;
    const auto& c = road.centerline;
    const engine::Vector3 dir = PlaneGeometry::Flat(c.back() - c.front()).normalized();
    const engine::Vector3 travel = forward ? dir : -dir;
    // Index 0 is next to the centreline: with 3.5 m lanes the offsets to the right of travel are
    // 1.75 m and 5.25 m.
    const engine::Vector3 offset =
        PlaneGeometry::RightOf(travel) * ((index + 0.5f) * road.laneWidth);
    const float total = LengthOf(c);
    const float startCut = layout_.junctions[startJunction].radius;
    const float endCut = layout_.junctions[lane.endJunction].radius;
    // Stations are measured from the road's first point in both directions. With radius 10 at
    // road.from, 8 at road.to and a length of 100, forward and backward lanes both run from 10 to
    // 92.
    const float from = forward ? startCut : endCut, to = total - (forward ? endCut : startCut);
    std::vector<float> stations{from};
    float along = 0.0f;
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        along += engine::Vector3::Distance(c[i - 1], c[i]);
        // Points within half a metre of either cut are skipped, which avoids very short segments
        // at the lane ends.
        if (along > from + 0.5f && along < to - 0.5f) stations.push_back(along);
    }
    stations.push_back(to);
    for (float s : stations) {
        const float t = s / total;
        const engine::Vector3 p = engine::Vector3::LerpUnclamped(c.front(), c.back(), t) + offset;
        // The height is looked up at the shifted position, so a lane follows the ground beneath it
        // and not that under the centreline.
        lane.points.push_back({p.x, layout_.HeightAt(p.x, p.z), p.z});
    }
    // Points were gathered along the road, so a backward lane is flipped to run in its direction
    // of travel. The length and the end directions rely on this order.
    if (!forward) std::reverse(lane.points.begin(), lane.points.end());
    // Lanes running mainly along z form group 0 and those along x group 1, so opposite arms of a
    // crossing share a group.
    lane.signalGroup = std::fabs(travel.z) >= std::fabs(travel.x) ? 0 : 1;
    lane.length = LengthOf(lane.points);
    return lane;
}

void LaneGenerator::SetEndRule(Lane& lane) const {
    const Junction& j = layout_.junctions[lane.endJunction];
    if (j.control == JunctionControl::TrafficLight) {
        lane.endRule = JunctionRule::TrafficLight;
        return;
    }
    // Finds the highest rank at the junction and how many arms have it. Two top arms count as one
    // road passing through and keep priority while lower arms give way; with three top arms
    // everyone gives way.
    int top = 0, atTop = 0;
    for (int r : j.roads) top = std::max(top, Rank(layout_.roads[r].kind));
    for (int r : j.roads) atTop += Rank(layout_.roads[r].kind) == top ? 1 : 0;
    // The through road keeps priority; everyone yields where no single road runs through.
    const bool through = Rank(layout_.roads[lane.road].kind) == top && atTop <= 2;
    lane.endRule = j.roads.size() <= 2 || through ? JunctionRule::Priority : JunctionRule::GiveWay;
}

void LaneGenerator::MakeRoadLanes(Road& road) {
    for (bool forward : {true, false}) {
        for (int i = 0; i < road.lanesPerDirection; ++i) {
            Lane lane = MakeRoadLane(road, forward, i);
            // The id is the slot the lane is about to take, so nothing may be added to the list
            // before the push below.
            lane.id = static_cast<int>(layout_.lanes.size());
            SetEndRule(lane);
            (forward ? road.forwardLanes : road.backwardLanes).push_back(lane.id);
            layout_.lanes.push_back(std::move(lane));
        }
    }
    // Links neighbours on the same side once all of them exist. Lanes were added by rising index,
    // so the next entry is the outer one.
    for (const std::vector<int>* side : {&road.forwardLanes, &road.backwardLanes}) {
        for (size_t i = 0; i + 1 < side->size(); ++i) {
            layout_.lanes[(*side)[i]].outerLane = (*side)[i + 1];
            layout_.lanes[(*side)[i + 1]].innerLane = (*side)[i];
        }
    }
}

const std::vector<int>& LaneGenerator::LeavingLanes(const Road& road, int junction) const {
    return road.from == junction ? road.forwardLanes : road.backwardLanes;
}

std::vector<engine::Vector3> LaneGenerator::Curve(const Lane& from, const Lane& to) const {
    const engine::Vector3 p0 = from.points.back(), p3 = to.points.front();
    // Handles of 0.45 times the gap, 4.5 m for ends 10 m apart, let the cubic curve leave and
    // arrive along the directions of the two lanes.
    const float reach = 0.45f * PlaneGeometry::FlatDistance(p0, p3);
    const engine::Vector3 p1 = p0 + from.EndDirection() * reach;
    const engine::Vector3 p2 = p3 - to.StartDirection() * reach;
    std::vector<engine::Vector3> points;
    for (int s = 0; s <= kCurveSegments; ++s) {
        const float t = static_cast<float>(s) / kCurveSegments, u = 1.0f - t;
        engine::Vector3 p =
            p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        p.y = layout_.HeightAt(p.x, p.z);
        points.push_back(p);
    }
    // The ends are copied back exactly, since the height lookup and rounding could move them off
    // the lanes they join.
    points.front() = p0;
    points.back() = p3;
    return points;
}

void LaneGenerator::AddConnector(int from, int to, int junction) {
    Lane c;
    c.id = static_cast<int>(layout_.lanes.size());
    // These references point into the lane list and are valid only until the push at the end,
    // which may move its storage.
    const Lane& in = layout_.lanes[from];
    const Lane& out = layout_.lanes[to];
    c.junction = junction;
    c.width = in.width;
    c.unlimited = in.unlimited && out.unlimited;
    // An unlimited side leaves the other's limit in force: 50 and unlimited give 50, as do 50 and
    // 80. Only two unlimited lanes give an unlimited connector, stored with limit 0.
    c.speedLimit = c.unlimited ? 0.0f
                               : std::min(in.unlimited ? out.speedLimit : in.speedLimit,
                                          out.unlimited ? in.speedLimit : out.speedLimit);
    c.points = Curve(in, out);
    c.length = LengthOf(c.points);
    c.successors = {to};
    c.predecessors = {from};
    layout_.lanes[from].successors.push_back(c.id);
    layout_.lanes[to].predecessors.push_back(c.id);
    layout_.lanes.push_back(std::move(c));
}

void LaneGenerator::ConnectJunction(const Junction& junction) {
    // Holds ids rather than references, because each connector added below can move the lane list.
    std::vector<int> arriving;
    for (int r : junction.roads) {
        const Road& road = layout_.roads[r];
        for (int l : road.to == junction.id ? road.forwardLanes : road.backwardLanes)
            arriving.push_back(l);
    }
    for (int in : arriving) {
        const int inRoad = layout_.lanes[in].road;
        const int index = layout_.lanes[in].index;
        const int inCount = layout_.roads[inRoad].lanesPerDirection;
        const engine::Vector3 inDir = layout_.lanes[in].EndDirection();
        std::vector<int> targets;
        for (int r : junction.roads) {
            if (r == inRoad) continue;
            const std::vector<int>& leaving = LeavingLanes(layout_.roads[r], junction.id);
            const int outCount = static_cast<int>(leaving.size());
            const float angle = TurnAngle(inDir, layout_.lanes[leaving.front()].StartDirection());
            // Going straight a car may also move over by one lane: without that, the outer
            // lane of a road where nobody turns right would be a closed loop.
            if (std::fabs(angle) < kStraightAngle) {
                // Lane 1 may go on to lanes 0 to 2 of a three-lane road. From lane 2 onto a
                // one-lane road the range 1 to 0 is empty, which can leave the lane to the
                // fallback below.
                for (int k = std::max(index - 1, 0); k <= std::min(index + 1, outCount - 1); ++k) {
                    targets.push_back(leaving[k]);
                }
            } else if (angle > 0.0f && index == inCount - 1)
                targets.push_back(leaving.back());
            else if (angle < 0.0f && index == 0)
                targets.push_back(leaving.front());
        }
        // A lane that no turn rule serves still goes somewhere: every other road, or back the
        // way it came at a dead end.
        if (targets.empty()) {
            for (int r : junction.roads) {
                if (r == inRoad && junction.roads.size() > 1) continue;
                const std::vector<int>& leaving = LeavingLanes(layout_.roads[r], junction.id);
                // The index is capped by the lanes available, so lane 2 goes to lane 1 of a
                // two-lane road.
                targets.push_back(leaving[std::min(index, static_cast<int>(leaving.size()) - 1)]);
            }
        }
        for (int out : targets) AddConnector(in, out, junction.id);
    }
}

// A lane that no turn rule feeds (the outer lane of an avenue turned into from one side only)
// still takes traffic from every road arriving at its start, or it would never be driven.
void LaneGenerator::FeedUnreachedLanes() {
    // The count is fixed before the loop because the connectors it appends must not be visited.
    // This has to run after every junction is connected, or lanes still waiting for their turn
    // would look unfed.
    const size_t roadLanes = layout_.lanes.size();
    for (size_t id = 0; id < roadLanes; ++id) {
        // Copies: adding connectors grows the lane list under any reference into it.
        const Lane lane = layout_.lanes[id];
        if (lane.isConnector() || !lane.predecessors.empty()) continue;
        const Road& road = layout_.roads[lane.road];
        const Junction& start = layout_.junctions[lane.forward ? road.from : road.to];
        for (int r : start.roads) {
            if (r == road.id && start.roads.size() > 1) continue;
            const Road& other = layout_.roads[r];
            const std::vector<int>& arriving =
                other.to == start.id ? other.forwardLanes : other.backwardLanes;
            const int index = std::min(lane.index, static_cast<int>(arriving.size()) - 1);
            AddConnector(arriving[index], static_cast<int>(id), start.id);
        }
    }
}

void LaneGenerator::PlaceSignals(const Junction& junction) {
    if (junction.control != JunctionControl::TrafficLight) return;
    for (int r : junction.roads) {
        const Road& road = layout_.roads[r];
        SignalHead head;
        head.junction = junction.id;
        head.road = r;
        head.lanes = road.to == junction.id ? road.forwardLanes : road.backwardLanes;
        const Lane& outer = layout_.lanes[head.lanes.back()];
        head.signalGroup = outer.signalGroup;
        const engine::Vector3 dir = outer.EndDirection();
        // With a half width of 7 m and an outer lane of index 1 and width 3.5 m, the kerb is 7 -
        // 5.25 = 1.75 m from the lane's middle. The post then stands 0.8 m beyond it.
        const float toKerb = road.halfWidth() - (outer.index + 0.5f) * outer.width;
        engine::Vector3 foot = outer.points.back() + PlaneGeometry::RightOf(dir) * (toKerb + 0.8f);
        foot.y = layout_.HeightAt(foot.x, foot.z);
        // Turned against the direction of travel, so the head faces the arriving cars.
        head.pose = {foot, PlaneGeometry::YawOf(dir * -1.0f)};
        layout_.signals.push_back(std::move(head));
    }
}

void LaneGenerator::Generate() {
    for (Road& road : layout_.roads) MakeRoadLanes(road);
    // Each stage reads what the one before it left: connectors need the lane lists of all roads.
    for (const Junction& j : layout_.junctions) ConnectJunction(j);
    FeedUnreachedLanes();
    for (const Junction& j : layout_.junctions) PlaceSignals(j);
}

}  // namespace city
