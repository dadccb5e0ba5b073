/*
 * Places the missions' and free driving's points on the finished lane network: waypoints, spawn
 * spots, stars, goals, checkpoint courses and escort routes. Rough places such as district centres
 * are snapped to a lane by RoadPointNear, and the longer routes are walked lane by lane by
 * FollowLanes. Positions on a route are distances along its lanes, turned into points by
 * PointOnLane. Roads, lanes, districts and bridges must be in the layout beforehand, and the
 * results are added to it.
 */
#include "world/RouteGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr float kLaneEndKeepOff = 20.0f;  // spots and gates stay this far from a lane's ends
constexpr float kSpawnLift = 0.5f;        // a car is put down this far above the road
constexpr float kStarLift = 1.2f;
constexpr float kGateSpacing = 110.0f;
constexpr std::size_t kStarEvery = 3;  // gates
constexpr float kCourseLength = 1100.0f;
constexpr float kEscortLength = 1500.0f;
constexpr float kEscortWaypointSpacing = 60.0f;
constexpr float kPlayerBehindEscort = 14.0f;

// Signed turn in degrees, positive to the right: heading (0, 1) in x and z and leaving along (1,
// 0) gives cross = -1, dot = 0 and so +90.
float TurnAngle(const engine::Vector3& in, const engine::Vector3& out) {
    const float cross = in.x * out.z - in.z * out.x;
    const float dot = in.x * out.x + in.z * out.z;
    return std::atan2(-cross, dot) * engine::Mathf::Rad2Deg;
}

engine::Vector3 Lifted(engine::Vector3 p, float lift) {
    p.y += lift;
    return p;
}

}  // namespace

// Gives an invalid point when no lane is found, which callers that loop over many places skip.
// With `outer` the point moves to the last lane listed for the same direction, keeping its
// distance along the road.
LanePoint RouteGenerator::RoadPointNear(const engine::Vector3& near, bool outer) const {
    LanePoint p = layout_.NearestLanePoint(near, 800.0f, true);
    if (!p.valid()) return p;
    int lane = p.lane;
    if (outer) {
        const Lane& l = layout_.lanes[lane];
        const Road& road = layout_.roads[l.road];
        lane = (l.forward ? road.forwardLanes : road.backwardLanes).back();
    }
    const float length = layout_.lanes[lane].length;
    // On a 100 m lane a point at 5 moves to 20 and one at 95 to 80. Lanes of 40 m or less use
    // their middle, since the clamp's bounds would cross.
    const float along = length > 2.0f * kLaneEndKeepOff
                            ? std::clamp(p.along, kLaneEndKeepOff, length - kLaneEndKeepOff)
                            : 0.5f * length;
    return layout_.PointOnLane(lane, along);
}

// Road lanes and the connectors between them alternate in the result. The walk stops once the
// summed length reaches `length`, or earlier at a lane without successors, so the route may be
// longer or shorter than asked.
std::vector<int> RouteGenerator::FollowLanes(const CityLayout& layout, int startLane, float length,
                                             CityRandom& random) {
    std::vector<int> route{startLane};
    std::set<int> usedRoads{layout.lanes[startLane].road};
    float total = layout.lanes[startLane].length;
    int current = startLane;
    while (total < length) {
        const Lane& lane = layout.lanes[current];
        if (lane.successors.empty()) break;
        if (lane.isConnector()) {
            current = lane.successors.front();
            route.push_back(current);
            total += layout.lanes[current].length;
            continue;
        }
        const float roll = random.Value();
        const int wanted = roll < 0.55f ? 0 : (roll < 0.8f ? 1 : -1);  // straight, right, left
        int best = -1;
        float bestScore = 1e9f;
        for (int c : lane.successors) {
            const int next = layout.lanes[c].successors.front();
            const Lane& n = layout.lanes[next];
            const float angle = TurnAngle(lane.EndDirection(), n.StartDirection());
            const int turn = std::fabs(angle) < 35.0f ? 0 : (angle > 0.0f ? 1 : -1);
            // Lowest score wins, and the penalties are graded so that heavier ones outweigh
            // lighter ones: an unused street in the wrong direction (10) beats an unused highway
            // straight on (50), which beats a used street (100). Turning back comes last.
            float score = turn == wanted ? 0.0f : 10.0f;
            if (std::fabs(angle) > 150.0f) score += 200.0f;
            if (usedRoads.count(n.road)) score += 100.0f;
            if (layout.roads[n.road].kind == RoadKind::Highway) score += 50.0f;
            if (score < bestScore) {
                bestScore = score;
                best = c;
            }
        }
        const int next = layout.lanes[best].successors.front();
        route.push_back(best);
        route.push_back(next);
        usedRoads.insert(layout.lanes[next].road);
        total += layout.lanes[best].length + layout.lanes[next].length;
        current = next;
    }
    return route;
}

// Waypoints match the junctions one to one and share their ids, so a road's far junction id can be
// stored directly as a connection.
void RouteGenerator::MakeWaypoints() {
    layout_.waypoints.clear();
    for (const Junction& j : layout_.junctions) {
        Waypoint w;
        w.id = j.id;
        w.junction = j.id;
        w.position = j.position;
        w.district = j.district;
        for (int r : j.roads) {
            const Road& road = layout_.roads[r];
            w.connections.push_back(road.from == j.id ? road.to : road.from);
        }
        layout_.districts[j.district].waypoints.push_back(w.id);
        layout_.waypoints.push_back(std::move(w));
    }
}

void RouteGenerator::MakeSpawnSpots() {
    std::vector<engine::Vector3> places{params_.defaultPosition};
    for (const District& d : layout_.districts) places.push_back(d.center);
    for (const Bridge& b : layout_.bridges) {
        // A point 60 m beyond the end of the deck, so that the car starts on the approach rather
        // than on the bridge.
        places.push_back(b.center + PlaneGeometry::Forward(b.yaw) * (0.5f * b.size.z + 60.0f));
    }
    for (const engine::Vector3& near : places) {
        const LanePoint p = RoadPointNear(near);
        if (p.valid()) layout_.spawnSpots.push_back({Lifted(p.position, kSpawnLift), p.yaw()});
    }
}

// The places are in order of priority, since the search stops at ten stars and skips a place
// within 150 m of a star already set. The distance is measured between the snapped points, and ids
// run from 1 without gaps.
void RouteGenerator::MakeStars() {
    std::vector<engine::Vector3> places;
    for (size_t b = 0; b < layout_.bridges.size(); b += 2)
        places.push_back(layout_.bridges[b].center);
    places.push_back(layout_.hill.center);
    const float e = layout_.cityHalfSize;
    places.push_back({-e + 50.0f, 0.0f, -e});
    places.push_back({e, 0.0f, e - 50.0f});
    for (const District& d : layout_.districts) places.push_back(d.center);
    std::vector<engine::Vector3> taken;
    for (const engine::Vector3& near : places) {
        if (taken.size() == 10) break;
        const LanePoint p = RoadPointNear(near);
        if (!p.valid()) continue;
        const bool crowded = std::any_of(taken.begin(), taken.end(), [&](const engine::Vector3& t) {
            return PlaneGeometry::FlatDistance(t, p.position) < 150.0f;
        });
        if (crowded) continue;
        taken.push_back(p.position);
        layout_.stars.push_back({static_cast<int>(taken.size()), Lifted(p.position, kStarLift)});
    }
}

void RouteGenerator::MakeGoals() {
    struct Place {
        const char* name;
        engine::Vector3 near;
    };
    const auto& d = layout_.districts;
    // The names point into the districts' own strings, so the districts must not change while this
    // list is in use.
    std::vector<Place> places;
    for (const District& district : d) places.push_back({district.name.c_str(), district.center});
    if (!layout_.bridges.empty())
        places.push_back({"North Bridge", layout_.bridges[layout_.bridges.size() / 2].center});
    for (const Place& place : places) {
        const LanePoint p = RoadPointNear(place.near, true);
        if (!p.valid()) continue;
        layout_.goals.push_back({static_cast<int>(layout_.goals.size()), place.name, p.position});
    }
}

void RouteGenerator::AddGate(CheckpointCourse& course, const LanePoint& at) {
    const Lane& lane = layout_.lanes[at.lane];
    const Road& road = layout_.roads[lane.road];
    CheckpointGate gate;
    gate.pose = PoseOf(at);
    gate.width = lane.width + 3.0f;
    const engine::Vector3 right = PlaneGeometry::RightOf(at.direction);
    for (float side : {1.0f, -1.0f}) {
        // A 3.5 m lane gives a gate 6.5 m wide, with the cones 3.65 m to either side of the lane's
        // middle.
        course.cones.push_back(at.position + right * (side * (0.5f * gate.width + 0.4f)));
    }
    // Every other gate has grass on the kerb side, where cutting the corner would take a car.
    if (course.gates.size() % 2 == 1) {
        // With a half width of 7 and lane 0 of 3.5 m, the kerb is 5.25 m to the right. The 3 m
        // strip is centred 1.5 m beyond, so its inner edge lies on the kerb.
        const float toKerb = road.halfWidth() - (lane.index + 0.5f) * lane.width;
        GrassPatch grass;
        grass.center = at.position + right * (toKerb + 1.5f);
        grass.center.y = layout_.HeightAt(grass.center.x, grass.center.z);
        grass.size = {3.0f, 0.3f, 24.0f};
        grass.yaw = at.yaw();
        course.grass.push_back(grass);
    }
    // Added last, because the grass test above counts the gates placed before this one.
    course.gates.push_back(gate);
}

// `near` must be within reach of a road, as the whole course grows from the lane found there.
CheckpointCourse RouteGenerator::MakeCourse(int id, const engine::Vector3& near) {
    CheckpointCourse course;
    course.id = id;
    const LanePoint start = RoadPointNear(near);
    const std::vector<int> route = FollowLanes(layout_, start.lane, kCourseLength, random_);
    course.start = {Lifted(layout_.PointOnLane(start.lane, 5.0f).position, kSpawnLift),
                    start.yaw()};
    // Gates at regular distances along the route, moved on where one would fall on a
    // junction or at a lane's end; the last lane holds the finish.
    float cursor = 0.0f, nextGate = 70.0f;
    for (size_t k = 0; k + 1 < route.size(); ++k) {
        const Lane& lane = layout_.lanes[route[k]];
        // `cursor` is the route distance at which this lane begins. If a 100 m lane and a 15 m
        // connector come first, the next lane starts at 115 and allows gates from 135; a gate due
        // at 105 moves to 135, and the one after it is due at 245.
        const float lo = cursor + kLaneEndKeepOff, hi = cursor + lane.length - kLaneEndKeepOff;
        while (!lane.isConnector() && std::max(nextGate, lo) <= hi) {
            const float at = std::max(nextGate, lo);
            AddGate(course, layout_.PointOnLane(lane.id, at - cursor));
            nextGate = at + kGateSpacing;
            // A star half-way to the next gate now and then, where the lane goes on that far.
            const float star = at + 0.5f * kGateSpacing;
            // True after the 2nd, 5th and 8th gate and so on. A star that would fall beyond this
            // lane's usable part is dropped, not moved.
            if (course.gates.size() % kStarEvery == 2 && star <= hi) {
                course.stars.push_back(
                    Lifted(layout_.PointOnLane(lane.id, star - cursor).position, kStarLift));
            }
        }
        cursor += lane.length;
    }
    const Lane& finalLane = layout_.lanes[route.back()];
    const LanePoint finish = layout_.PointOnLane(finalLane.id, 0.5f * finalLane.length);
    course.finish = PoseOf(finish);
    course.end = {
        Lifted(layout_.PointOnLane(finalLane.id, finalLane.length - 10.0f).position, kSpawnLift),
        finish.yaw()};
    return course;
}

EscortRoute RouteGenerator::MakeEscort(int id, const engine::Vector3& near) {
    EscortRoute route;
    route.id = id;
    const LanePoint start = RoadPointNear(near);
    const float carAlong = std::min(start.along, layout_.lanes[start.lane].length - 5.0f);
    // At least 16 m along, so the player 14 m behind still has 2 m of lane. On a 24 m lane the
    // middle, 12, becomes 16 and the player starts at 2.
    const LanePoint car =
        layout_.PointOnLane(start.lane, std::max(carAlong, kPlayerBehindEscort + 2.0f));
    const LanePoint player = layout_.PointOnLane(start.lane, car.along - kPlayerBehindEscort);
    route.carStart = {Lifted(car.position, kSpawnLift), car.yaw()};
    route.playerStart = {Lifted(player.position, kSpawnLift), player.yaw()};
    const std::vector<int> lanes = FollowLanes(layout_, start.lane, kEscortLength, random_);
    // `next` is measured within the current lane. A connector adds its middle point and restarts
    // the count at 30, so a 120 m lane after it gets waypoints at 30 and 90. The route's very end
    // is added after the loop.
    float next = car.along + kEscortWaypointSpacing;
    for (size_t k = 0; k < lanes.size(); ++k) {
        const Lane& lane = layout_.lanes[lanes[k]];
        if (lane.isConnector()) {
            route.waypoints.push_back(lane.points[lane.points.size() / 2]);
            next = kEscortWaypointSpacing * 0.5f;
            continue;
        }
        for (; next < lane.length - 10.0f; next += kEscortWaypointSpacing) {
            route.waypoints.push_back(layout_.PointOnLane(lane.id, next).position);
        }
        next = 0.0f;
    }
    route.waypoints.push_back(layout_.lanes[lanes.back()].points.back());
    return route;
}

void RouteGenerator::MakeCourses() {
    const auto& d = layout_.districts;
    // Needs at least seven districts, as index 6 is used; the escort routes need six.
    const engine::Vector3 starts[] = {d[0].center + engine::Vector3{150, 0, 120}, d[3].center,
                                      d[6].center};
    for (int i = 0; i < 3; ++i) layout_.courses.push_back(MakeCourse(i, starts[i]));
}

void RouteGenerator::MakeEscortRoutes() {
    const auto& d = layout_.districts;
    const engine::Vector3 starts[] = {d[1].center, d[5].center, d[2].center};
    for (int i = 0; i < 3; ++i) layout_.escortRoutes.push_back(MakeEscort(i, starts[i]));
}

void RouteGenerator::Generate() {
    MakeWaypoints();
    MakeSpawnSpots();
    MakeStars();
    MakeGoals();
    // Courses and escorts both draw from random_, so swapping these two calls would change the
    // routes. The steps before them draw nothing.
    MakeCourses();
    MakeEscortRoutes();
}

}  // namespace city
