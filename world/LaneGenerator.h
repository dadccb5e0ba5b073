#pragma once

#include <vector>

#include "world/CityLayout.h"

namespace city {

// Makes the lane graph of the road network: lanes along every road in both directions, ending
// at each junction's stop line, and connector lanes across the junctions from every arriving
// lane to the lanes it may turn into, so each lane has a successor and the polylines join.
class LaneGenerator {
public:
    explicit LaneGenerator(CityLayout& layout) : layout_(layout) {}

    void Generate();

private:
    void MakeRoadLanes(Road& road);
    Lane MakeRoadLane(const Road& road, bool forward, int index) const;
    void SetEndRule(Lane& lane) const;
    void ConnectJunction(const Junction& junction);
    void FeedUnreachedLanes();
    void PlaceSignals(const Junction& junction);
    // The lanes of `road` that leave `junction`.
    const std::vector<int>& LeavingLanes(const Road& road, int junction) const;
    void AddConnector(int from, int to, int junction);
    std::vector<engine::Vector3> Curve(const Lane& from, const Lane& to) const;

    CityLayout& layout_;
};

}  // namespace city
