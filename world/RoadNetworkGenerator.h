#pragma once

#include <vector>

#include "world/CityLayout.h"
#include "world/CityParameters.h"
#include "world/CityRandom.h"

namespace city {

// Lays the road grid: north-south columns and east-west rows between the ring highway's sides,
// none across the river except on the bridge columns, with a few street segments left out.
// Fills the layout's junctions, roads (with their centre lines) and bridges.
class RoadNetworkGenerator {
public:
    RoadNetworkGenerator(CityLayout& layout, const CityParameters& params, CityRandom& random)
        : layout_(layout), params_(params), random_(random) {}

    void Generate();

    // Grid lines, west to east and south to north; exposed for the block generator.
    const std::vector<float>& columns() const { return columns_; }
    const std::vector<float>& rows() const { return rows_; }
    // The road along a grid edge, or -1: column i between rows j and j + 1, or row j between
    // columns i and i + 1.
    int ColumnRoad(int i, int j) const;
    int RowRoad(int i, int j) const;

    // Rows are never laid inside this band: the river runs there.
    static constexpr float kRiverSouthRow = 160.0f;
    static constexpr float kRiverNorthRow = 630.0f;

private:
    struct Edge {
        int a = 0, b = 0;  // node indices
        bool column = false;
        int line = 0;  // index of its column or row
        bool present = true;
    };

    std::vector<float> Lines(std::vector<float> fixed, bool skipRiver);
    void BuildEdges();
    bool ColumnCrossesRiver(int j) const;
    bool IsBridgeColumn(int i) const;
    void LeaveGaps();
    bool StillConnectedWithout(int edge);
    RoadKind KindOf(const Edge& e) const;
    void MakeJunctions();
    void MakeRoads();
    void SetRoadProfile(Road& road) const;
    void MakeBridge(Road& road);
    void SampleCenterline(Road& road) const;
    void SetJunctionControl(Junction& junction) const;
    int Node(int i, int j) const { return j * static_cast<int>(columns_.size()) + i; }

    CityLayout& layout_;
    const CityParameters& params_;
    CityRandom& random_;
    std::vector<float> columns_;
    std::vector<float> rows_;
    std::vector<int> bridgeColumns_;
    std::vector<Edge> edges_;
    std::vector<int> nodeJunction_;
    std::vector<int> edgeRoad_;
};

}  // namespace city
