/*
 * Decides, without changing the network, whether a car may leave its entry lane along a connector.
 * MayEnter first makes sure that both lanes and the junction exist, then asks about the light, the
 * crossing paths, the exit and the approaching traffic, stopping at the first refusal. The answer
 * holds for the given moment only, and reserving the path is left to the caller.
 */
#include "trafficsim/JunctionGate.h"

#include <algorithm>

#include "trafficsim/SpeedPlanner.h"
#include "trafficsim/TrafficNetwork.h"

namespace trafficsim {

namespace {
constexpr float kLeftTurn = -35.0f;  // degrees of heading change
constexpr float kMovingSpeed = 1.0f;
constexpr float kArrivalReach = 70.0f;
}  // namespace

bool JunctionGate::Conflict(const LaneGraph& graph, int a, int b) {
    // Cars on the same connector follow each other, so a path does not conflict with itself.
    if (a == b) return false;
    // A negative id is a path not known yet; it counts as a conflict, so the car waits rather than
    // guesses.
    if (a < 0 || b < 0) return true;
    const std::vector<int>& c = graph.lane(a).conflicts;
    return std::find(c.begin(), c.end(), b) != c.end();
}

bool JunctionGate::IsLeftTurn(const LaneGraph& graph, int connector) {
    return connector >= 0 && graph.lane(connector).turn < kLeftTurn;
}

bool JunctionGate::LightAllows(const TrafficNetwork& network, int entry, float distance,
                               float speed, double now) {
    const LaneGraph::Lane& lane = network.graph().lane(entry);
    if (lane.endRule != StopRule::TrafficLight) return true;
    const float offset = network.graph().junction(lane.endJunction).signalOffset;
    switch (network.signals().At(lane.signalGroup, now, offset)) {
        case Signal::Green:
            return true;
        // The right-hand side is the braking distance v²/(2a). For a standing car it is 0, so
        // amber holds it at any distance from zero up.
        case Signal::Amber:
            // Too close to stop in comfort: better to clear the junction.
            return distance < speed * speed / (2.0f * SpeedPlanner::kDeceleration);
        case Signal::Red:
            return false;
    }
    return false;
}

bool JunctionGate::CrossingFree(const TrafficNetwork& network, int id, int connector) {
    const LaneGraph& graph = network.graph();
    // Reservations cover cars that were admitted but may not have reached the connector yet; the
    // car's own reservation must not block it.
    for (const auto& r : network.occupancy().Reservations(graph.lane(connector).junction)) {
        if (r.id != id && Conflict(graph, connector, r.connector)) return false;
    }
    // Someone already on a crossing path without having asked (a car pushed in) counts too.
    for (int other : graph.lane(connector).conflicts) {
        for (const Occupant& o : network.occupancy().On(other)) {
            if (o.id != id) return false;
        }
    }
    return true;
}

// Keeps a car from stopping inside the junction: the exit must hold it and also the others already
// on the same connector. With two of them ahead, three slots of a car length plus the minimum gap
// are needed.
bool JunctionGate::ExitHasRoom(const TrafficNetwork& network, int id, int connector, double now) {
    const LaneGraph& graph = network.graph();
    const LaneGraph::Lane& path = graph.lane(connector);
    if (path.successors.empty()) return true;
    const int exit = path.successors.front();
    const float slot = TrafficNetwork::kCarLength + TrafficNetwork::kMinGap;
    int ahead = 0;
    for (const Occupant& o : network.occupancy().On(connector)) ahead += o.id != id ? 1 : 0;
    float room = graph.lane(exit).length;
    for (const Occupant& o : network.occupancy().On(exit)) {
        if (o.id == id) continue;
        // Room ends at the rear bumper of the first other car on the exit, half a length behind
        // its tracked point; an empty exit offers its whole length.
        room = o.AlongAt(now) - 0.5f * TrafficNetwork::kCarLength;
        break;
    }
    return room >= slot * static_cast<float>(ahead + 1);
}

bool JunctionGate::MustYieldTo(const LaneGraph& graph, int entry, int connector, int other) {
    const LaneGraph::Lane& mine = graph.lane(entry);
    const LaneGraph::Lane& theirs = graph.lane(other);
    // A give-way lane waits only for priority lanes; two give-way lanes do not wait for each other
    // here.
    if (mine.endRule == StopRule::GiveWay) return theirs.endRule == StopRule::Priority;
    // With equal rights, or on the same green, a left turn waits for the traffic coming on.
    if (!IsLeftTurn(graph, connector) || theirs.endRule != mine.endRule) return false;
    // At lights only the same signal group matters, as the other groups are not on this car's
    // green.
    return mine.endRule != StopRule::TrafficLight || theirs.signalGroup == mine.signalGroup;
}

bool JunctionGate::NobodyArriving(const TrafficNetwork& network, int id, int entry, int connector,
                                  double now) {
    const LaneGraph& graph = network.graph();
    const LaneGraph::Lane& mine = graph.lane(entry);
    for (int other : graph.junction(mine.endJunction).approaches) {
        if (other == entry || !MustYieldTo(graph, entry, connector, other)) continue;
        const std::vector<Occupant>& cars = network.occupancy().On(other);
        if (cars.empty() || cars.back().id == id) continue;
        // The last entry is the car closest to the junction; only this one is looked at on each
        // approach.
        const Occupant& first = cars.back();
        // A car standing or creeping is not about to arrive, and leaving it out also keeps the
        // division by its speed below sound.
        if (first.speed < kMovingSpeed) continue;
        // Two left turns do not wait for each other here; CrossingFree still keeps them apart if
        // their paths conflict.
        if (first.next >= 0 && IsLeftTurn(graph, first.next) && IsLeftTurn(graph, connector))
            continue;
        const float distance = graph.lane(other).length - first.AlongAt(now);
        // At 10 m/s a car 40 m away arrives in 4 s and is waited for; at 50 m it needs 5 s, more
        // than the window, and is ignored.
        if (distance > kArrivalReach || distance / first.speed > kArrivalWindow) continue;
        if (Conflict(graph, connector, first.next)) return false;
    }
    return true;
}

bool JunctionGate::MayEnter(const TrafficNetwork& network, int id, int entry, int connector,
                            float distance, float speed, double now) {
    const LaneGraph& graph = network.graph();
    // The checks below index the graph with these ids, so this test must come first. Where there
    // is no junction to cross, nothing holds the car.
    if (!graph.validLane(entry) || !graph.validLane(connector) ||
        !graph.lane(connector).isConnector() || graph.lane(entry).endJunction < 0)
        return true;
    return LightAllows(network, entry, distance, speed, now) &&
           CrossingFree(network, id, connector) && ExitHasRoom(network, id, connector, now) &&
           NobodyArriving(network, id, entry, connector, now);
}

}  // namespace trafficsim
