/*
 * Holds the shared road state and keeps in it the road users that do not navigate lanes
 * themselves. An obstacle is matched to a lane and entered in the same occupancy as the cars,
 * which is also what decides whether a spawn spot is free.
 */
#include "trafficsim/TrafficNetwork.h"

#include <cmath>

namespace trafficsim {

namespace {
// Farther than this from every lane, an obstacle is off the road.
constexpr float kObstacleReach = 3.0f;
}  // namespace

// A null graph becomes an empty one, so graph_ is never null.
TrafficNetwork::TrafficNetwork(std::shared_ptr<const LaneGraph> graph)
    : graph_(graph ? std::move(graph) : std::make_shared<const LaneGraph>()) {
    occupancy_.Reset(graph_->laneCount(), graph_->junctionCount());
    spots_.Reset(*graph_);
}

void TrafficNetwork::TrackObstacle(int id, const engine::Vector3& position,
                                   const engine::Vector3& velocity, double now) {
    if (id < 0) return;
    if (id >= static_cast<int>(obstacles_.size())) obstacles_.resize(static_cast<size_t>(id) + 1);
    ObstacleTrack& track = obstacles_[id];
    LanePoint at;
    // Tries the lane of the last call first; the search over the graph runs only once the obstacle
    // has left it.
    if (graph_->validLane(track.lane)) at = graph_->Project(track.lane, position, track.segment);
    const bool onLane = at.valid() && at.distance < kObstacleReach && at.along >= 0.0f &&
                        at.along <= graph_->lane(track.lane).length;
    if (!onLane) {
        at = graph_->Nearest(position, kObstacleReach);
        track.lane = at.lane;
        track.segment = 0;
        if (at.valid()) graph_->Project(at.lane, position, track.segment);
    }
    if (!at.valid()) {
        occupancy_.Remove(id);
        return;
    }
    Occupant o;
    o.id = id;
    o.along = at.along;
    // Only motion along the lane counts; driving against it reads as standing still.
    o.speed = std::fmax(0.0f, engine::Vector3::Dot(velocity, at.direction));
    o.stamp = now;
    occupancy_.Set(at.lane, o);
}

bool TrafficNetwork::SpotIsFree(const SpawnSpot& spot, float clearance, double now) const {
    for (const Occupant& o : occupancy_.On(spot.lane)) {
        // With 18 m of clearance, a spot at 50 m is refused for a car at 33 m but not at 32 m.
        if (std::fabs(o.AlongAt(now) - spot.along) < clearance) return false;
    }
    return true;
}

}  // namespace trafficsim
