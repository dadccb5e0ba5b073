#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "trafficsim/LaneGraph.h"
#include "trafficsim/LaneOccupancy.h"
#include "trafficsim/SignalCycle.h"
#include "trafficsim/SpawnSpots.h"

namespace trafficsim {

// Everything the cars of one city share while they drive: the lane graph, who is where on
// it, the traffic lights and the spawn spots. Road users are numbered by the network.
class TrafficNetwork {
public:
    // Bumper to bumper, a car is this long (m); cars keep at least `minGap` between them.
    static constexpr float kCarLength = 4.6f;
    static constexpr float kMinGap = 2.5f;

    explicit TrafficNetwork(std::shared_ptr<const LaneGraph> graph);

    const LaneGraph& graph() const { return *graph_; }
    LaneOccupancy& occupancy() { return occupancy_; }
    const LaneOccupancy& occupancy() const { return occupancy_; }
    SignalCycle& signals() { return signals_; }
    const SignalCycle& signals() const { return signals_; }
    const SpawnSpots& spots() const { return spots_; }

    int NewId() { return nextId_++; }
    // A road user that is not one of the cars (the player): put on the lane under it so cars
    // queue behind it, or taken off the lanes when it is not on one.
    void TrackObstacle(int id, const engine::Vector3& position, const engine::Vector3& velocity,
                       double now);
    // Whether the spot's lane is clear for `clearance` metres on each side of it.
    bool SpotIsFree(const SpawnSpot& spot, float clearance, double now) const;

private:
    struct ObstacleTrack {
        int lane = -1;
        int segment = 0;
    };

    std::shared_ptr<const LaneGraph> graph_;
    LaneOccupancy occupancy_;
    SignalCycle signals_;
    SpawnSpots spots_;
    std::vector<ObstacleTrack> obstacles_;
    int nextId_ = 0;
};

}  // namespace trafficsim
