#pragma once

namespace trafficsim {

class LaneGraph;
class TrafficNetwork;

// Whether a car waiting at the end of its lane may cross the junction now: the light lets it
// (amber only when it can no longer stop), no car holds a crossing or merging path, its exit
// has room for it, and no car it must give way to is about to arrive. A car that may go takes
// the junction by reserving its path.
class JunctionGate {
public:
    // Seconds ahead in which an arriving car that has the right of way is waited for.
    static constexpr float kArrivalWindow = 4.5f;

    static bool MayEnter(const TrafficNetwork& network, int id, int entry, int connector,
                         float distance, float speed, double now);
    static bool Conflict(const LaneGraph& graph, int a, int b);
    static bool IsLeftTurn(const LaneGraph& graph, int connector);

private:
    static bool LightAllows(const TrafficNetwork& network, int entry, float distance, float speed,
                            double now);
    static bool CrossingFree(const TrafficNetwork& network, int id, int connector);
    static bool ExitHasRoom(const TrafficNetwork& network, int id, int connector, double now);
    static bool MustYieldTo(const LaneGraph& graph, int entry, int connector, int other);
    static bool NobodyArriving(const TrafficNetwork& network, int id, int entry, int connector,
                               double now);
};

}  // namespace trafficsim
