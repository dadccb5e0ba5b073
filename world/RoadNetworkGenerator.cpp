/*
 * Builds the road grid in stages that each need the one before: line positions, edges between
 * neighbouring crossings, random gaps, junctions, then roads with their bridges and centre lines.
 * Crossings are numbered row by row through Node, and nodeJunction_ and edgeRoad_ translate nodes
 * and edges into layout ids. The random stream is shared with the caller, so a change in the
 * number or order of draws shifts whatever is drawn later. Generate appends to its lists without
 * clearing them, so it is meant to run once per object.
 */
#include "world/RoadNetworkGenerator.h"

#include <algorithm>
#include <cmath>

namespace city {

namespace {

constexpr float kSampleStep = 10.0f;   // centre-line points, metres apart
constexpr float kBridgeMargin = 6.0f;  // deck beyond the last point over low ground
constexpr float kKmh = 1.0f / 3.6f;

// Bridges carry these columns over the river, besides the ring's two sides.
constexpr float kBridgeColumnsNear[] = {-800.0f, -150.0f, 500.0f};

// Grid lines are recognised by their position, with half a metre of tolerance, because their
// indices depend on the spacing.
bool Same(float a, float b) {
    return std::fabs(a - b) < 0.5f;
}

}  // namespace

std::vector<float> RoadNetworkGenerator::Lines(std::vector<float> fixed, bool skipRiver) {
    // Lines asked for outside the ring, or crowding one already there, are left out.
    const float h = params_.cityHalfSize;
    std::sort(fixed.begin(), fixed.end());
    // The ring lines are added here and after the loop; copies of them in the input fail the
    // distance test, so neither appears twice.
    std::vector<float> kept{-h};
    for (float f : fixed) {
        if (f > kept.back() + 0.5f * params_.minSpacing && f < h - 0.5f * params_.minSpacing)
            kept.push_back(f);
    }
    kept.push_back(h);
    fixed = std::move(kept);
    const float mean = 0.5f * (params_.minSpacing + params_.maxSpacing);
    std::vector<float> lines;
    for (size_t k = 0; k + 1 < fixed.size(); ++k) {
        const float a = fixed[k], b = fixed[k + 1];
        lines.push_back(a);
        // Leaves the river band undivided. Both river rows must have survived the filter above and
        // be neighbours, otherwise the band is not recognised and is filled like the other
        // stretches.
        if (skipRiver && Same(a, kRiverSouthRow) && Same(b, kRiverNorthRow)) continue;
        // A stretch of 430 m with a mean spacing of 100 gives n = 4 and a step of 107.5, so three
        // inner lines, each moved by up to 16 m. At 15% of a step the lines cannot swap places,
        // which keeps the result ascending.
        const int n = std::max(1, static_cast<int>(std::lround((b - a) / mean)));
        const float step = (b - a) / static_cast<float>(n);
        for (int s = 1; s < n; ++s)
            lines.push_back(a + s * step + random_.Range(-0.15f, 0.15f) * step);
    }
    lines.push_back(fixed.back());
    return lines;
}

// `j` is the row at the southern end of the segment and must not be the last row, since row j + 1
// is read.
bool RoadNetworkGenerator::ColumnCrossesRiver(int j) const {
    return Same(rows_[j], kRiverSouthRow) && Same(rows_[j + 1], kRiverNorthRow);
}

bool RoadNetworkGenerator::IsBridgeColumn(int i) const {
    return std::find(bridgeColumns_.begin(), bridgeColumns_.end(), i) != bridgeColumns_.end();
}

// Searches the edges, so it works only after Generate. A gap, an unbridged river segment or a `j`
// off the grid gives -1, but `i` must be a real column: with 10 columns, Node(10, 2) is 30, the
// same as Node(0, 3), and would find a road of column 0.
int RoadNetworkGenerator::ColumnRoad(int i, int j) const {
    const int a = Node(i, j), b = Node(i, j + 1);
    for (size_t e = 0; e < edges_.size(); ++e) {
        if (edges_[e].present && edges_[e].column && edges_[e].a == a && edges_[e].b == b)
            return edgeRoad_[e];
    }
    return -1;
}

int RoadNetworkGenerator::RowRoad(int i, int j) const {
    const int a = Node(i, j), b = Node(i + 1, j);
    for (size_t e = 0; e < edges_.size(); ++e) {
        if (edges_[e].present && !edges_[e].column && edges_[e].a == a && edges_[e].b == b)
            return edgeRoad_[e];
    }
    return -1;
}

// Node a is the western or southern end of its edge, which the lookups and MakeBridge rely on. The
// order of the edges also settles the order of the random draws in LeaveGaps and the road ids.
void RoadNetworkGenerator::BuildEdges() {
    const int nx = static_cast<int>(columns_.size()), nz = static_cast<int>(rows_.size());
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i)
            edges_.push_back({Node(i, j), Node(i + 1, j), false, j, true});
    }
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j + 1 < nz; ++j) {
            if (ColumnCrossesRiver(j) && !IsBridgeColumn(i)) continue;
            edges_.push_back({Node(i, j), Node(i, j + 1), true, i, true});
        }
    }
}

RoadKind RoadNetworkGenerator::KindOf(const Edge& e) const {
    const int count = static_cast<int>(e.column ? columns_.size() : rows_.size());
    if (e.line == 0 || e.line == count - 1) return RoadKind::Highway;
    return e.line % 4 == 2 ? RoadKind::Avenue : RoadKind::Street;
}

// Searches from one end of the edge for the other without using it. As the network was connected
// before, finding the other end proves that it all stays connected.
bool RoadNetworkGenerator::StillConnectedWithout(int edge) {
    const int nodes = static_cast<int>(columns_.size() * rows_.size());
    std::vector<std::vector<int>> next(nodes);
    for (size_t e = 0; e < edges_.size(); ++e) {
        if (!edges_[e].present || static_cast<int>(e) == edge) continue;
        next[edges_[e].a].push_back(edges_[e].b);
        next[edges_[e].b].push_back(edges_[e].a);
    }
    std::vector<bool> seen(nodes, false);
    std::vector<int> stack{edges_[edge].a};
    seen[edges_[edge].a] = true;
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        for (int m : next[n]) {
            if (!seen[m]) {
                seen[m] = true;
                stack.push_back(m);
            }
        }
    }
    return seen[edges_[edge].b];
}

void RoadNetworkGenerator::LeaveGaps() {
    const int nx = static_cast<int>(columns_.size()), nz = static_cast<int>(rows_.size());
    std::vector<int> degree(static_cast<size_t>(nx) * nz, 0);
    for (const Edge& e : edges_) {
        ++degree[e.a];
        ++degree[e.b];
    }
    auto onRing = [&](int node) {
        const int i = node % nx, j = node / nx;
        return i == 0 || j == 0 || i == nx - 1 || j == nz - 1;
    };
    for (size_t e = 0; e < edges_.size(); ++e) {
        Edge& edge = edges_[e];
        if (KindOf(edge) != RoadKind::Street || onRing(edge.a) || onRing(edge.b)) continue;
        if (edge.column && ColumnCrossesRiver(edge.a / nx)) continue;
        // Drawn before the tests below, so that the number of draws does not depend on which
        // streets have already been removed.
        if (!random_.Chance(params_.streetGapShare)) continue;
        // Both ends must have more than two roads, so a removal leaves at least two and makes no
        // dead end. The counts go down with each gap, so later candidates are judged on the
        // thinned network.
        if (degree[edge.a] <= 2 || degree[edge.b] <= 2) continue;
        if (!StillConnectedWithout(static_cast<int>(e))) continue;
        edge.present = false;
        --degree[edge.a];
        --degree[edge.b];
    }
}

// Junctions are numbered as their nodes first turn up in an edge, and the id is also the index in
// layout_.junctions. nodeJunction_ stops a node shared by several edges from getting a second one.
void RoadNetworkGenerator::MakeJunctions() {
    const int nx = static_cast<int>(columns_.size());
    nodeJunction_.assign(columns_.size() * rows_.size(), -1);
    for (const Edge& e : edges_) {
        if (!e.present) continue;
        for (int node : {e.a, e.b}) {
            if (nodeJunction_[node] >= 0) continue;
            Junction j;
            j.id = static_cast<int>(layout_.junctions.size());
            const float x = columns_[node % nx], z = rows_[node / nx];
            j.position = {x, layout_.TerrainHeightAt(x, z), z};
            j.district = layout_.DistrictAt(x, z);
            nodeJunction_[node] = j.id;
            layout_.districts[j.district].junctions.push_back(j.id);
            layout_.junctions.push_back(j);
        }
    }
}

// The district under the middle of the road decides its style, so `from` and `to` must be set
// first. Speed limits are stored in metres per second: 50 km/h becomes about 13.9.
void RoadNetworkGenerator::SetRoadProfile(Road& road) const {
    const engine::Vector3 mid =
        (layout_.junctions[road.from].position + layout_.junctions[road.to].position) * 0.5f;
    const DistrictStyle style = layout_.districts[layout_.DistrictAt(mid.x, mid.z)].style;
    switch (road.kind) {
        case RoadKind::Highway:
            road.lanesPerDirection = 2;
            road.laneWidth = 3.75f;
            road.pavementWidth = 1.5f;
            road.unlimited = true;
            road.speedLimit = 0.0f;
            break;
        case RoadKind::Avenue:
            road.lanesPerDirection = 2;
            road.laneWidth = 3.5f;
            road.pavementWidth = 4.0f;
            road.speedLimit = 60.0f * kKmh;
            break;
        case RoadKind::Street:
            road.lanesPerDirection = 1;
            road.laneWidth = 3.5f;
            road.pavementWidth = style == DistrictStyle::Hills ? 1.5f : 3.0f;
            road.speedLimit = 50.0f * kKmh;
            if (style == DistrictStyle::Downtown || style == DistrictStyle::Residential ||
                style == DistrictStyle::Commercial) {
                road.parkingWidth = 2.5f;
            }
            break;
    }
}

void RoadNetworkGenerator::MakeBridge(Road& road) {
    const engine::Vector3 a = layout_.junctions[road.from].position;
    const engine::Vector3 b = layout_.junctions[road.to].position;
    const float x = a.x, half = road.outerHalfWidth();
    // Starts as an inverted range, so if no sample is low it stays inverted and no bridge is made.
    // With rows at 160 and 630 and low samples from 200 to 590, the deck runs from 194 to 596: 402
    // m long, centred on z = 395.
    float first = b.z, last = a.z;
    for (float z = a.z; z <= b.z; z += 2.0f) {
        // The lowest of both edges and the middle counts, so a bank that cuts the road at an angle
        // is still covered over its full width.
        const float low =
            std::min({layout_.TerrainHeightAt(x - half, z), layout_.TerrainHeightAt(x, z),
                      layout_.TerrainHeightAt(x + half, z)});
        if (low < layout_.groundY - 0.25f) {
            first = std::min(first, z);
            last = std::max(last, z);
        }
    }
    if (first > last) return;
    first = std::max(first - kBridgeMargin, a.z);
    last = std::min(last + kBridgeMargin, b.z);
    Bridge bridge;
    bridge.id = static_cast<int>(layout_.bridges.size());
    bridge.road = road.id;
    bridge.deckY = layout_.groundY;
    bridge.center = {x, bridge.deckY - 0.5f, 0.5f * (first + last)};
    bridge.size = {2.0f * half + 1.0f, 1.0f, last - first};
    road.bridge = bridge.id;
    layout_.bridges.push_back(bridge);
}

void RoadNetworkGenerator::SampleCenterline(Road& road) const {
    const engine::Vector3 a = layout_.junctions[road.from].position;
    const engine::Vector3 b = layout_.junctions[road.to].position;
    const float length = std::hypot(b.x - a.x, b.z - a.z);
    // Rounded up, so points are at most 10 m apart and both ends are included: 94 m gives 10 steps
    // of 9.4 m.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    road.centerline.clear();
    for (int s = 0; s <= steps; ++s) {
        const float t = static_cast<float>(s) / steps;
        const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
        road.centerline.push_back({x, layout_.HeightAt(x, z), z});
    }
}

// Lights where two major roads cross; where a street meets a major road, or a major road just
// runs on, the street gives way.
void RoadNetworkGenerator::SetJunctionControl(Junction& junction) const {
    bool majorAlong[2] = {false, false};  // north-south, east-west
    float widest = 0.0f;
    for (int r : junction.roads) {
        const Road& road = layout_.roads[r];
        const engine::Vector3 d = road.centerline.back() - road.centerline.front();
        if (Rank(road.kind) >= 1) majorAlong[std::fabs(d.z) >= std::fabs(d.x) ? 0 : 1] = true;
        widest = std::max(widest, road.halfWidth());
    }
    // RoadMeshBuilder ends its bands at this radius and paints a square of the same half size, so
    // the widest road sets it.
    junction.radius = widest + 2.0f;
    // At least three roads are needed, so a corner of the ring, where two highways just bend into
    // each other, gets no lights.
    const bool crossing = junction.roads.size() >= 3 && majorAlong[0] && majorAlong[1];
    junction.control = crossing ? JunctionControl::TrafficLight : JunctionControl::GiveWay;
}

void RoadNetworkGenerator::MakeRoads() {
    edgeRoad_.assign(edges_.size(), -1);
    for (size_t e = 0; e < edges_.size(); ++e) {
        const Edge& edge = edges_[e];
        if (!edge.present) continue;
        Road road;
        road.id = static_cast<int>(layout_.roads.size());
        road.kind = KindOf(edge);
        road.from = nodeJunction_[edge.a];
        road.to = nodeJunction_[edge.b];
        // The profile comes before the bridge, because the deck's width is taken from the road's
        // outer half width.
        SetRoadProfile(road);
        const int nx = static_cast<int>(columns_.size());
        if (edge.column && ColumnCrossesRiver(edge.a / nx)) MakeBridge(road);
        SampleCenterline(road);
        layout_.junctions[road.from].roads.push_back(road.id);
        layout_.junctions[road.to].roads.push_back(road.id);
        edgeRoad_[e] = road.id;
        layout_.roads.push_back(std::move(road));
    }
    // Runs after the loop because a junction's radius and control depend on the complete list of
    // its roads.
    for (Junction& j : layout_.junctions) SetJunctionControl(j);
}

void RoadNetworkGenerator::Generate() {
    const float h = params_.cityHalfSize;
    // Two columns frame the default position, so a first run starts mid-block on a road.
    const float d = params_.defaultPosition.x;
    columns_ = Lines({-h, d - 81.0f, d + 79.0f, h}, false);
    rows_ = Lines({-h, params_.defaultPosition.z, kRiverSouthRow, kRiverNorthRow, h}, true);
    bridgeColumns_ = {0, static_cast<int>(columns_.size()) - 1};
    // Picks the column nearest to each wanted position; on a tie the western one stays. Two
    // positions may pick the same column, which does no harm as the list is only searched.
    for (float near : kBridgeColumnsNear) {
        int best = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (std::fabs(columns_[i] - near) < std::fabs(columns_[best] - near))
                best = static_cast<int>(i);
        }
        bridgeColumns_.push_back(best);
    }
    BuildEdges();
    LeaveGaps();
    MakeJunctions();
    MakeRoads();
}

}  // namespace city
