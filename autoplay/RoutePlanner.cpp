/*
 * Finds a cheap way through the lane graph and returns it as a Route. Plan projects the car onto
 * nearby lanes with Near, picks one point with Goal, lets Search choose the start and the lanes
 * between, and has Build join their points. Costs are in metres, with turns and bad headings
 * converted to extra length. The city is held by reference and cost_ is indexed by lane, so the
 * layout must outlive the planner and keep its lanes unchanged. Searches share mutable scratch
 * arrays, so one planner can't run two plans at once, although Plan is const.
 */
#include "autoplay/RoutePlanner.h"

#include <algorithm>
#include <queue>
#include <tuple>

#include "world/CityLayout.h"
#include "world/PlaneGeometry.h"

namespace {

using city::PlaneGeometry;
using engine::Vector3;

constexpr float movingHeading = 0.1f;  // a goal heading shorter than this is no heading
constexpr float crossingCost = 40.0f;  // m for a lane at right angles to the heading

}  // namespace

RoutePlanner::RoutePlanner(const city::CityLayout& city) : city_(city) {
    cost_.reserve(city.lanes.size());
    for (const city::Lane& lane : city.lanes) {
        float cost = lane.length;
        if (lane.isConnector() && lane.points.size() >= 2) {
            const float cosine = Vector3::Dot(lane.StartDirection(), lane.EndDirection());
            // Going straight on adds nothing, a right angle adds 150 m and a full reversal 300 m.
            cost += turnCost * (1.0f - std::clamp(cosine, -1.0f, 1.0f));
        }
        cost_.push_back(cost);
    }
}

RoutePlanner::Anchor RoutePlanner::Project(int lane, const Vector3& p, float& distance) const {
    const city::Lane& l = city_.lanes[lane];
    Anchor best;
    distance = 1e30f;
    float along = 0.0f;
    for (int s = 0; s + 1 < static_cast<int>(l.points.size()); ++s) {
        const Vector3 a = l.points[s], b = l.points[s + 1];
        const Vector3 ab{b.x - a.x, 0.0f, b.z - a.z};
        const float len = ab.magnitude();
        // Zero-length segments are skipped, as they would divide by zero. A lane with no other
        // segments leaves `best.lane` at -1, which Near filters out.
        if (len > 0.0f) {
            const float t =
                std::clamp(((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / (len * len), 0.0f, 1.0f);
            const Vector3 at = Vector3::LerpUnclamped(a, b, t);
            const float d = PlaneGeometry::FlatDistance(at, p);
            if (d < distance) {
                distance = d;
                best = {lane, s, along + t * len, at, 0.0f};
            }
        }
        along += len;
    }
    return best;
}

std::vector<RoutePlanner::Anchor> RoutePlanner::Near(const Vector3& p, const Vector3& heading,
                                                     float radius, float againstPenalty) const {
    std::vector<Anchor> anchors;
    for (int lane : city_.LanesNear(p, radius)) {
        float distance = 0.0f;
        Anchor a = Project(lane, p, distance);
        if (a.lane < 0) continue;
        const city::Lane& l = city_.lanes[lane];
        const Vector3 d = Vector3{l.points[a.segment + 1].x - l.points[a.segment].x, 0.0f,
                                  l.points[a.segment + 1].z - l.points[a.segment].z}
                              .normalized();
        const float cosine = d.x * heading.x + d.z * heading.z;
        // A lane across the car's way (a connector mid-junction) costs a bend's worth, one
        // against it a U-turn's.
        const float across = (1.0f - std::clamp(cosine, 0.0f, 1.0f)) * crossingCost;
        // For a lane 3 m away and a unit heading, the penalty is 3 if it runs the same way, 43 at
        // right angles and 193 if opposite with uTurnCost.
        a.penalty = distance + across + (cosine < 0.0f ? againstPenalty : 0.0f);
        anchors.push_back(a);
    }
    return anchors;
}

RoutePlanner::Anchor RoutePlanner::Goal(const Vector3& to, const Vector3& heading) const {
    if (heading.magnitude() > movingHeading) {
        // farGoalRadius serves here as the penalty for running against the heading: a lane 25 m
        // away going the right way (25) beats an opposite one 2 m away (242).
        const std::vector<Anchor> near = Near(to, heading, goalRadius, farGoalRadius);
        const auto best = std::min_element(
            near.begin(), near.end(),
            [](const Anchor& a, const Anchor& b) { return a.penalty < b.penalty; });
        if (best != near.end())
            return {best->lane, best->segment, best->along, best->position, 0.0f};
    }
    const city::LanePoint p = city_.NearestLanePoint(to, farGoalRadius);
    if (!p.valid()) return {};
    return {p.lane, p.segment, p.along, p.position, 0.0f};
}

void RoutePlanner::BeginSearch() const {
    const std::size_t n = city_.lanes.size();
    // Raising search_ makes all older marks stale without clearing the arrays. When the counter
    // wraps to 0, the value of untouched lanes, everything is reset so old marks can't match
    // again.
    if (reached_.size() != n || ++search_ == 0) {
        reached_.assign(n, Reached{});
        touched_.assign(n, 0);
        search_ = 1;
    }
}

RoutePlanner::Reached& RoutePlanner::At(int lane) const {
    const auto i = static_cast<std::size_t>(lane);
    if (touched_[i] != search_) {
        touched_[i] = search_;
        reached_[i] = Reached{};
    }
    return reached_[i];
}

// Multi-source A*: every start lane enters with its penalty; the goal is a point inside its lane.
RoutePlanner::Path RoutePlanner::Search(const std::vector<Anchor>& starts,
                                        const Anchor& goal) const {
    BeginSearch();
    // (estimate, cost at the lane's end, lane): ties go to the lower lane id, so a plan is the
    // same on every run.
    using Entry = std::tuple<float, float, int>;
    // std::greater puts the lowest estimate on top; the default order would give the highest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    float bestGoal = 1e30f;
    Path best;
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
        const Anchor& s = starts[i];
        // Goal ahead on the same lane: from 20 m to 70 m with a penalty of 3 costs 53. If it lies
        // behind the start, the car has to come round through other lanes.
        if (s.lane == goal.lane && goal.along >= s.along &&
            goal.along - s.along + s.penalty < bestGoal) {
            bestGoal = goal.along - s.along + s.penalty;
            best = {{s.lane}, i};
        }
        // Costs are counted to the end of a lane, so a start pays only for what is left of its
        // lane, plus its penalty.
        const float g = city_.lanes[s.lane].length - s.along + s.penalty;
        Reached& start = At(s.lane);
        if (g >= start.cost) continue;
        start.cost = g;
        start.startOf = i;
        open.emplace(g, g, s.lane);
    }
    int goalParent = -1;
    while (!open.empty()) {
        const auto [estimate, g, lane] = open.top();
        open.pop();
        // Estimates add at most the straight-line distance to the goal, which a road can't
        // undercut, so nothing left in the queue can beat `bestGoal`.
        if (estimate >= bestGoal) break;
        // The queue can't update an entry, so a cheaper way to a lane is pushed as a second one;
        // the outdated entry is skipped here.
        if (g > At(lane).cost) continue;
        for (int next : city_.lanes[lane].successors) {
            // The goal lane is paid only as far as the goal point. It is also queued below at full
            // length, since a route may pass through it.
            if (next == goal.lane && g + goal.along < bestGoal) {
                bestGoal = g + goal.along;
                goalParent = lane;
            }
            const float g2 = g + cost_[next];
            Reached& reached = At(next);
            if (g2 >= reached.cost) continue;
            reached = {g2, lane, -1};
            open.emplace(
                g2 + PlaneGeometry::FlatDistance(city_.lanes[next].points.back(), goal.position),
                g2, next);
        }
    }
    // No lane led into the goal more cheaply, so the answer is the same-lane route, or a Path
    // whose start is -1 if there was none.
    if (goalParent < 0) return best;
    Path path{{goal.lane}, -1};
    int at = goalParent;
    // Parents lead back from the goal to a lane without one, which is a start lane and holds its
    // index in startOf; the list is then reversed into driving order.
    for (; At(at).parent >= 0; at = At(at).parent) path.lanes.push_back(at);
    path.lanes.push_back(at);
    path.start = At(at).startOf;
    std::reverse(path.lanes.begin(), path.lanes.end());
    return path;
}

Route RoutePlanner::Build(const Anchor& start, const std::vector<int>& lanes,
                          const Anchor& goal) const {
    std::vector<Vector3> points{start.position};
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        const city::Lane& l = city_.lanes[lanes[i]];
        const int from = i == 0 ? start.segment + 1 : 1;
        // The last lane stops at the point before the goal. If start and goal share segment 2 of
        // one lane, the loop runs from 3 to 2 and adds nothing, leaving just the two projected
        // positions.
        const int to = i + 1 == lanes.size() ? goal.segment : static_cast<int>(l.points.size()) - 1;
        for (int p = from; p <= to; ++p) points.push_back(l.points[p]);
    }
    points.push_back(goal.position);
    return Route(std::move(points));
}

Route RoutePlanner::Plan(const Vector3& from, const Vector3& heading, const Vector3& to,
                         const Vector3& goalHeading) const {
    std::vector<Anchor> starts = Near(from, heading, startRadius, uTurnCost);
    if (starts.empty()) {
        const city::LanePoint p = city_.NearestLanePoint(from, farGoalRadius);
        // With a single distant lane to start from there is nothing to weigh, so heading is
        // ignored and the penalty is just the distance.
        if (p.valid()) starts.push_back({p.lane, p.segment, p.along, p.position, p.distance});
    }
    const Anchor goal = Goal(to, goalHeading);
    if (starts.empty() || goal.lane < 0) return {};
    const Path path = Search(starts, goal);
    if (path.start < 0) return {};
    return Build(starts[path.start], path.lanes, goal);
}
