#pragma once

#include <vector>

#include "world/CityLayout.h"
#include "world/CityParameters.h"
#include "world/CityRandom.h"

namespace city {

// Places what the game's systems look for on the finished road network: the suspect's
// waypoints, spawn spots (the first by the default position), the ten stars, drive-to-goal
// goals, checkpoint courses and escort routes, all on lanes.
class RouteGenerator {
public:
    RouteGenerator(CityLayout& layout, const CityParameters& params, CityRandom& random)
        : layout_(layout), params_(params), random_(random) {}

    void Generate();

    // Lanes driven one after the other from `startLane` (road lanes and the connectors between
    // them) until at least `length` metres; turns are drawn from `random`, highways avoided
    // where another way exists and roads not driven twice where that can be helped.
    static std::vector<int> FollowLanes(const CityLayout& layout, int startLane, float length,
                                        CityRandom& random);

private:
    void MakeWaypoints();
    void MakeSpawnSpots();
    void MakeStars();
    void MakeGoals();
    void MakeCourses();
    void MakeEscortRoutes();
    // A point in the middle part of the road lane nearest to `near` (kept off the junctions),
    // on the kerb-side lane when `outer`.
    LanePoint RoadPointNear(const engine::Vector3& near, bool outer = false) const;
    CheckpointCourse MakeCourse(int id, const engine::Vector3& near);
    EscortRoute MakeEscort(int id, const engine::Vector3& near);
    void AddGate(CheckpointCourse& course, const LanePoint& at);
    static Pose PoseOf(const LanePoint& p) { return {p.position, p.yaw()}; }

    CityLayout& layout_;
    const CityParameters& params_;
    CityRandom& random_;
};

}  // namespace city
