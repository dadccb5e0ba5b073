#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "trafficsim/LaneIndex.h"

namespace trafficsim {

// What a car must do at the end of a lane before it crosses the junction there.
enum class StopRule { Priority, GiveWay, TrafficLight };

// A point of a lane as the queries find it.
struct LanePoint {
    int lane = -1;
    float along = 0.0f;  // metres from the lane's first point
    engine::Vector3 position;
    engine::Vector3 direction;  // unit, flat, the way traffic goes
    float distance = 0.0f;      // on the ground plane, from the query point

    bool valid() const { return lane >= 0; }
};

// The directed lanes the traffic drives on: polylines along roads, connectors across
// junctions, and what joins them. Filled once by whoever describes the roads, then finished;
// read-only while cars drive.
class LaneGraph {
public:
    // The speed limit reported for lanes without one.
    static constexpr float kUnlimitedReport = 1000.0f;

    struct Lane {
        std::vector<engine::Vector3> points;
        float speedLimit = 13.9f;  // m/s
        bool unlimited = false;
        int junction = -1;     // connectors: the junction they cross
        int endJunction = -1;  // road lanes: the junction at their end
        StopRule endRule = StopRule::Priority;
        int signalGroup = 0;  // lanes of one group get green together
        std::vector<int> successors;

        // Filled by Finish.
        std::vector<float> stations;  // distance from the first point to each point
        float length = 0.0f;
        std::vector<int> predecessors;
        // Connectors of the same junction whose paths cross or merge with this one's.
        std::vector<int> conflicts;
        float turn = 0.0f;       // heading change from start to end, degrees, right positive
        float curvature = 0.0f;  // sharpest bend, 1/m
        bool isConnector() const { return junction >= 0; }
        float ReportedSpeedLimit() const { return unlimited ? kUnlimitedReport : speedLimit; }
    };

    struct Junction {
        engine::Vector3 position;
        bool signalled = false;
        float signalOffset = 0.0f;    // s, so neighbouring lights do not switch together
        std::vector<int> approaches;  // road lanes that end here
    };

    int AddJunction(const engine::Vector3& position, bool signalled);
    // Lanes are numbered in the order they are added; successors name those numbers and may
    // refer to lanes added later.
    int AddLane(Lane lane);
    // Lets cars go on from lane `from` into lane `to`.
    void Connect(int from, int to);
    // Checks the references, drops what is broken (with a log line) and derives the lengths,
    // turns, conflicts and the lookup index.
    void Finish();

    int laneCount() const { return static_cast<int>(lanes_.size()); }
    int junctionCount() const { return static_cast<int>(junctions_.size()); }
    const Lane& lane(int id) const { return lanes_[id]; }
    const Junction& junction(int id) const { return junctions_[id]; }
    bool validLane(int id) const { return id >= 0 && id < laneCount() && lanes_[id].length > 0.0f; }

    // The point `along` metres into a lane, clamped to it.
    LanePoint PointAt(int lane, float along) const;
    // Where `p` projects onto a lane, searching segments from `segmentHint` outwards first;
    // the hint is updated.
    LanePoint Project(int lane, const engine::Vector3& p, int& segmentHint) const;
    // The nearest point of any lane within `maxDistance`; road lanes before connectors at the
    // same distance.
    LanePoint Nearest(const engine::Vector3& p, float maxDistance,
                      bool roadLanesOnly = false) const;

private:
    void DropBrokenReferences();
    void Measure(Lane& lane) const;
    void FindConflicts();
    bool PathsMeet(const Lane& a, const Lane& b) const;

    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
    LaneIndex index_;
};

}  // namespace trafficsim
