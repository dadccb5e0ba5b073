#pragma once

namespace trafficsim {

class LaneNavigation;
class TrafficNetwork;

// The nearest road user ahead of a car along its own lane and the lanes it has chosen, found
// in the lanes' occupancy lists: a few lanes are read, never every car.
class GapSearch {
public:
    struct Leader {
        bool found = false;
        float gap = 0.0f;    // bumper to bumper, m
        float speed = 0.0f;  // m/s along its lane
    };

    static Leader Ahead(const TrafficNetwork& network, const LaneNavigation& nav, float reach,
                        double now);
};

}  // namespace trafficsim
