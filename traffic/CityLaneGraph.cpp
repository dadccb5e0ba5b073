/*
 * Copies the city's junctions and lanes into a lane graph for the traffic. Both are added in
 * layout order, because successors and junction numbers are copied unchanged and must still point
 * at the same entries. Finish runs after the last lane, before the graph is handed out as const.
 */
#include "traffic/CityLaneGraph.h"

namespace {

trafficsim::StopRule RuleOf(city::JunctionRule rule) {
    switch (rule) {
        case city::JunctionRule::GiveWay:
            return trafficsim::StopRule::GiveWay;
        case city::JunctionRule::TrafficLight:
            return trafficsim::StopRule::TrafficLight;
        case city::JunctionRule::Priority:
            break;
    }
    return trafficsim::StopRule::Priority;
}

}  // namespace

std::shared_ptr<const trafficsim::LaneGraph> CityLaneGraph::Build(const city::CityLayout& layout) {
    auto graph = std::make_shared<trafficsim::LaneGraph>();
    for (const city::Junction& j : layout.junctions)
        graph->AddJunction(j.position, j.control == city::JunctionControl::TrafficLight);
    for (const city::Lane& l : layout.lanes) {
        trafficsim::LaneGraph::Lane lane;
        lane.points = l.points;
        lane.speedLimit = l.speedLimit;
        lane.unlimited = l.unlimited;
        // A connector across junction 4 gets junction 4 and endJunction -1; an ordinary lane
        // ending there gets -1 and 4.
        lane.junction = l.isConnector() ? l.junction : -1;
        lane.endJunction = l.isConnector() ? -1 : l.endJunction;
        lane.endRule = RuleOf(l.endRule);
        lane.signalGroup = l.signalGroup;
        lane.successors = l.successors;
        graph->AddLane(std::move(lane));
    }
    graph->Finish();
    return graph;
}
