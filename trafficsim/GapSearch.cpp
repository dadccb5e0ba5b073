/*
 * Finds the gap to the next road user by reading occupancy lists outward from the car. It looks
 * first on the car's own lane and on connectors that share its start, then along the chosen route
 * until someone is found or `reach` is passed. Distances are carried along the route in `offset`,
 * the length from the start of the car's lane to the start of the lane being read.
 */
#include "trafficsim/GapSearch.h"

#include <algorithm>

#include "trafficsim/LaneNavigation.h"
#include "trafficsim/TrafficNetwork.h"

namespace trafficsim {

namespace {

// The rearmost user on `lane`, or null.
const Occupant* Rearmost(const LaneOccupancy& occupancy, int lane, int self) {
    // The list runs from the lane's start to its end, so the first entry that is not the car
    // itself is the rearmost.
    for (const Occupant& o : occupancy.On(lane)) {
        if (o.id != self) return &o;
    }
    return nullptr;
}

}  // namespace

GapSearch::Leader GapSearch::Ahead(const TrafficNetwork& network, const LaneNavigation& nav,
                                   float reach, double now) {
    Leader leader;
    if (!nav.placed()) return leader;
    const LaneGraph& graph = network.graph();
    const LaneOccupancy& occupancy = network.occupancy();
    const int self = nav.id();
    const auto take = [&](const Occupant& o, float offset) {
        // With the car at 40 m on a 50 m lane and another 5 m into the next, the gap is 50 + 5 -
        // 40 = 15 m, less one car length.
        const float gap = offset + o.AlongAt(now) - nav.along() - TrafficNetwork::kCarLength;
        if (!leader.found || gap < leader.gap) {
            leader.found = true;
            leader.gap = std::max(gap, 0.0f);
            leader.speed = o.speed;
        }
    };
    const std::vector<Occupant>& mine = occupancy.On(nav.lane());
    const auto me =
        std::find_if(mine.begin(), mine.end(), [&](const Occupant& o) { return o.id == self; });
    // By the same order, the entry right after our own is the nearest one ahead on this lane.
    if (me != mine.end() && me + 1 != mine.end()) take(*(me + 1), 0.0f);
    const LaneGraph::Lane& current = graph.lane(nav.lane());
    if (current.isConnector() && current.predecessors.size() == 1) {
        for (int sibling : graph.lane(current.predecessors.front()).successors) {
            // Sibling connectors start at the same point, so their distances can be compared with
            // ours directly.
            if (sibling == nav.lane()) continue;
            for (const Occupant& o : occupancy.On(sibling)) {
                if (o.id != self && o.along > nav.along()) {
                    take(o, 0.0f);
                    break;
                }
            }
        }
    }
    if (leader.found) return leader;
    float offset = graph.lane(nav.lane()).length;
    int previous = nav.lane();
    for (int lane : nav.route()) {
        // Tests the distance to the start of the next lane, so a leader found on that lane may
        // still lie beyond `reach`.
        if (offset - nav.along() > reach) break;
        // Connectors out of one lane start together: a car on any of them is ahead of us.
        const bool fork =
            graph.lane(lane).isConnector() && graph.lane(previous).successors.size() > 1;
        if (fork) {
            for (int sibling : graph.lane(previous).successors) {
                if (const Occupant* o = Rearmost(occupancy, sibling, self)) take(*o, offset);
            }
        } else if (const Occupant* o = Rearmost(occupancy, lane, self)) {
            take(*o, offset);
        }
        if (leader.found) return leader;
        offset += graph.lane(lane).length;
        previous = lane;
    }
    return leader;
}

}  // namespace trafficsim
