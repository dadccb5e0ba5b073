/*
 * Follows one car along the lane graph and publishes its position to the shared occupancy. PlaceAt
 * and Relocate set a starting lane, Track then advances it from the car's real position, and both
 * paths end in Plan followed by Report. That order matters, because Report publishes the first
 * lane of the route that Plan has just filled. Leave withdraws the car's lane entry and its
 * junction reservation.
 */
#include "trafficsim/LaneNavigation.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "trafficsim/TrafficNetwork.h"

namespace trafficsim {

namespace {
// How far from a lane a car that lost its way may still find it.
constexpr float kFindDistance = 40.0f;
}  // namespace

void LaneNavigation::Attach(std::shared_ptr<TrafficNetwork> network, int id) {
    // Must come before the members change, as it clears the old id from the old network.
    Leave();
    network_ = std::move(network);
    id_ = id;
}

const LaneGraph* LaneNavigation::graph() const {
    return network_ ? &network_->graph() : nullptr;
}

bool LaneNavigation::PlaceAt(int lane, float along) {
    const LaneGraph* g = graph();
    if (!g || !g->validLane(lane)) return false;
    lane_ = lane;
    along_ = std::clamp(along, 0.0f, g->lane(lane).length);
    segment_ = 0;
    // Called only to set segment_, the hint from which later projections start searching.
    g->Project(lane, g->PointAt(lane, along_).position, segment_);
    offLane_ = 0.0f;
    speed_ = 0.0f;
    route_.clear();
    // A reservation made on the former route would otherwise keep blocking that junction.
    network_->occupancy().Release(id_);
    Plan();
    Report(engine::Time::timeAsDouble());
    return true;
}

bool LaneNavigation::Relocate(const engine::Vector3& position) {
    const LaneGraph* g = graph();
    if (!g) return false;
    const LanePoint at = g->Nearest(position, kFindDistance, true);
    if (!at.valid()) {
        Leave();
        return false;
    }
    return PlaceAt(at.lane, at.along);
}

void LaneNavigation::Leave() {
    if (network_ && id_ >= 0) {
        network_->occupancy().Remove(id_);
        network_->occupancy().Release(id_);
    }
    lane_ = -1;
    route_.clear();
}

void LaneNavigation::Plan() {
    const LaneGraph& g = *graph();
    // Tops the route up from its far end, so lanes already chosen stay chosen; a lane without
    // successors leaves it shorter than kPlanAhead.
    while (static_cast<int>(route_.size()) < kPlanAhead) {
        const int from = route_.empty() ? lane_ : route_.back();
        const std::vector<int>& next = g.lane(from).successors;
        if (next.empty()) break;
        route_.push_back(next[engine::Random::Range(0, static_cast<int>(next.size()))]);
    }
}

void LaneNavigation::Report(double now) {
    Occupant o;
    o.id = id_;
    o.along = along_;
    o.speed = speed_;
    o.stamp = now;
    o.next = route_.empty() ? -1 : route_.front();
    network_->occupancy().Set(lane_, o);
    lastLimit_ = graph()->lane(lane_).ReportedSpeedLimit();
}

void LaneNavigation::Track(const engine::Vector3& position, float speed, double now) {
    const LaneGraph* g = graph();
    if (!g) return;
    if (!placed() && !Relocate(position)) return;
    speed_ = std::max(speed, 0.0f);
    LanePoint at = g->Project(lane_, position, segment_);
    // A fast car can pass the end of a short connector between two reports.
    for (int hops = 0; hops < kPlanAhead && at.along > g->lane(lane_).length && !route_.empty();
         ++hops) {
        const int previous = lane_;
        lane_ = route_.front();
        route_.erase(route_.begin());
        segment_ = 0;
        at = g->Project(lane_, position, segment_);
        // Off the junction: its crossing is free for the others.
        if (g->lane(previous).isConnector()) network_->occupancy().Release(id_);
    }
    // Relocate reports through PlaceAt, with a new route and zero speed until the next Track, or
    // takes the car off the lanes if none is near.
    if (at.distance > kLostDistance) {
        Relocate(position);
        return;
    }
    // With no route left the projection may lie beyond the lane's end, so the stored value is
    // clamped.
    along_ = std::clamp(at.along, 0.0f, g->lane(lane_).length);
    offLane_ = at.distance;
    Plan();
    Report(now);
}

float LaneNavigation::currentSpeedLimit() const {
    // Refreshed by Report alone, so it keeps the last reported lane's limit after Leave.
    return lastLimit_;
}

LanePoint LaneNavigation::PointAhead(float distance) const {
    const LaneGraph* g = graph();
    if (!g || !placed()) return {};
    float s = along_ + distance;
    int lane = lane_;
    // At 90 m on a 100 m lane, looking 30 m ahead gives s = 120, which becomes 20 m into the next
    // lane.
    for (size_t k = 0; s > g->lane(lane).length && k < route_.size(); ++k) {
        s -= g->lane(lane).length;
        lane = route_[k];
    }
    return g->PointAt(lane, s);
}

void LaneNavigation::OnEnable() {
    if (!placed()) Relocate(transform()->position());
}

void LaneNavigation::OnDisable() {
    Leave();
}

}  // namespace trafficsim
