#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "trafficsim/LaneGraph.h"

namespace trafficsim {

class TrafficNetwork;

// Where a car is on the lane graph: its lane, how far along it, and the next few lanes it has
// chosen, kept in the network's occupancy so the cars behind and at the junctions ahead see
// it. The driver moves it on from the car's position; a disabled navigation is off the lanes.
class LaneNavigation : public engine::Component {
public:
    // Lanes chosen ahead of the current one: enough to see the junction after next.
    static constexpr int kPlanAhead = 3;
    // Farther than this from its lane a car has lost it and looks for the nearest one again.
    static constexpr float kLostDistance = 6.0f;

    // The network stays alive while a car is attached to it, whatever goes first.
    void Attach(std::shared_ptr<TrafficNetwork> network, int id);
    int id() const { return id_; }

    // Puts the car on a lane; false when there is no such lane.
    bool PlaceAt(int lane, float along);
    // Puts the car on the lane nearest to `position`; false when none is near.
    bool Relocate(const engine::Vector3& position);
    // Moves the car on along its lanes from where it is now, and reports it to the others.
    void Track(const engine::Vector3& position, float speed, double now);
    void Leave();

    bool placed() const { return lane_ >= 0; }
    int lane() const { return lane_; }
    float along() const { return along_; }
    float offLane() const { return offLane_; }
    // The lanes after the current one, nearest first.
    const std::vector<int>& route() const { return route_; }
    // The speed limit of the current lane (m/s); lanes without one report 1000.
    float currentSpeedLimit() const;
    // The point `distance` metres ahead along the current lane and the route.
    LanePoint PointAhead(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Plan();
    void Report(double now);
    const LaneGraph* graph() const;

    std::shared_ptr<TrafficNetwork> network_;
    int id_ = -1;
    int lane_ = -1;
    int segment_ = 0;
    float along_ = 0.0f;
    float offLane_ = 0.0f;
    float speed_ = 0.0f;
    float lastLimit_ = 0.0f;
    std::vector<int> route_;
};

}  // namespace trafficsim
