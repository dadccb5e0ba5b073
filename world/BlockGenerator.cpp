/*
 * Fills the ground between the roads: each cell of the road grid becomes a block with a use, and
 * the use decides whether it gets buildings, parked cars, or trees with dirt and ramps. Kerbside
 * cars, the wall round the map and the bridge railings follow once the blocks are done. Results
 * are appended to layout_, whose roads, junctions, bridges, river, districts and terrain are read
 * on the way and so have to be there first. The random choices draw from the one random_, so an
 * added, removed or reordered draw changes what comes after it.
 */
#include "world/BlockGenerator.h"

#include <algorithm>
#include <cmath>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr int kMaxLotCars = 160;
constexpr int kMaxKerbCars = 200;
constexpr float kKerbCarGap = 7.0f;  // metres between parking places along a kerb
constexpr float kBoundaryInset = 8.0f;
// Spacing of the terrain samples under the boundary wall; AddWall cuts each stretch again into
// pieces of kWallPiece.
constexpr float kBoundarySegment = 200.0f;
constexpr float kWallPiece = 40.0f;
constexpr int kMaxRamps = 6;
constexpr float kTreeSpacing = 18.0f;

// AddBuilding picks the row by the numeric value of DistrictStyle, so the rows have to stay in the
// enum's order.
const engine::Color kPalette[][4] = {
    // Downtown glass and stone
    {{0.55f, 0.62f, 0.70f}, {0.42f, 0.47f, 0.55f}, {0.70f, 0.68f, 0.62f}, {0.30f, 0.38f, 0.48f}},
    // Commercial
    {{0.78f, 0.72f, 0.60f}, {0.62f, 0.55f, 0.50f}, {0.70f, 0.74f, 0.78f}, {0.55f, 0.45f, 0.40f}},
    // Residential
    {{0.86f, 0.80f, 0.68f}, {0.78f, 0.60f, 0.50f}, {0.92f, 0.88f, 0.80f}, {0.70f, 0.72f, 0.62f}},
    // Industrial
    {{0.58f, 0.58f, 0.56f}, {0.48f, 0.50f, 0.52f}, {0.62f, 0.52f, 0.42f}, {0.40f, 0.44f, 0.40f}},
    // Harbour
    {{0.55f, 0.30f, 0.25f}, {0.35f, 0.45f, 0.55f}, {0.62f, 0.60f, 0.55f}, {0.50f, 0.52f, 0.40f}},
    // Hills
    {{0.80f, 0.76f, 0.66f}, {0.66f, 0.58f, 0.48f}, {0.74f, 0.70f, 0.64f}, {0.60f, 0.62f, 0.56f}},
};

// Height or footprint alone is enough for a class: a low 50 x 50 m hall reaches 2500 and is Large,
// a 10 m house on 12 x 12 m is Medium.
CullSize CullOf(const engine::Vector3& size) {
    const float area = size.x * size.z;
    if (size.y >= 25.0f || area >= 2500.0f) return CullSize::Large;
    if (size.y >= 9.0f || area >= 400.0f) return CullSize::Medium;
    return CullSize::Small;
}

}  // namespace

BlockGenerator::Style BlockGenerator::StyleOf(DistrictStyle style) {
    switch (style) {
        case DistrictStyle::Downtown:
            return {40.0f, 3.0f, 25.0f, 90.0f, 0.95f};
        case DistrictStyle::Commercial:
            return {35.0f, 3.0f, 12.0f, 40.0f, 0.9f};
        case DistrictStyle::Residential:
            return {30.0f, 5.0f, 6.0f, 12.0f, 0.7f};
        case DistrictStyle::Industrial:
            return {55.0f, 6.0f, 8.0f, 16.0f, 0.85f};
        case DistrictStyle::Harbour:
            return {60.0f, 6.0f, 9.0f, 15.0f, 0.85f};
        case DistrictStyle::Hills:
            return {30.0f, 6.0f, 6.0f, 10.0f, 0.4f};
    }
    // Fallback for a value that matches no case above.
    return {30.0f, 4.0f, 8.0f, 12.0f, 0.8f};
}

// Distance from a grid line to the block's edge. A negative index means no road runs there, which
// leaves 4 m; a road with an outer half width of 9 m gives 10 m.
float BlockGenerator::Inset(int road) const {
    return road >= 0 ? layout_.roads[road].outerHalfWidth() + 1.0f : 4.0f;
}

// Builds the block between columns i, i + 1 and rows j, j + 1, with each side pulled in by its own
// road. Block corners are 2D, so their y is world z.
void BlockGenerator::MakeBlock(int i, int j) {
    const auto& cols = network_.columns();
    const auto& rows = network_.rows();
    Block block;
    block.min = {cols[i] + Inset(network_.ColumnRoad(i, j)),
                 rows[j] + Inset(network_.RowRoad(i, j))};
    block.max = {cols[i + 1] - Inset(network_.ColumnRoad(i + 1, j)),
                 rows[j + 1] - Inset(network_.RowRoad(i, j + 1))};
    // Slivers are dropped before an id is given out, so a block's id stays equal to its index in
    // layout_.blocks.
    if (block.max.x - block.min.x < 20.0f || block.max.y - block.min.y < 20.0f) return;
    block.id = static_cast<int>(layout_.blocks.size());
    const float cx = 0.5f * (block.min.x + block.max.x), cz = 0.5f * (block.min.y + block.max.y);
    block.district = layout_.DistrictAt(cx, cz);
    // One sample at the centre serves the whole block: its buildings and lot cars all stand at
    // this height.
    block.groundY = layout_.TerrainHeightAt(cx, cz);
    // ChooseUse looks up the style through block.district, so the district has to be set by now.
    block.use = ChooseUse(block);
    layout_.blocks.push_back(block);
    switch (block.use) {
        case BlockUse::Buildings:
            FillWithBuildings(block);
            break;
        case BlockUse::Parking:
            FillParking(block);
            break;
        case BlockUse::Park:
            AddParkFeatures(block);
            break;
        // Riverside blocks are recorded but stay empty.
        case BlockUse::Riverside:
            break;
    }
}

// Water is tested before the dice, so a riverside block takes no random draw.
BlockUse BlockGenerator::ChooseUse(const Block& block) const {
    const float corners[][2] = {
        {block.min.x, block.min.y},
        {block.min.x, block.max.y},
        {block.max.x, block.min.y},
        {block.max.x, block.max.y},
        {0.5f * (block.min.x + block.max.x), 0.5f * (block.min.y + block.max.y)}};
    for (const auto& c : corners) {
        if (layout_.WaterDistance(c[0], c[1]) < layout_.river.bankWidth + 10.0f)
            return BlockUse::Riverside;
    }
    // Catches a block that reaches into the river's row band although none of its five sample
    // points lies near water.
    if (block.min.y < RoadNetworkGenerator::kRiverNorthRow &&
        block.max.y > RoadNetworkGenerator::kRiverSouthRow) {
        return BlockUse::Riverside;
    }
    const DistrictStyle style = layout_.districts[block.district].style;
    // One roll decides everything below: under 0.10 is a park, 0.10 to 0.18 is parking in the
    // three styles listed, and the rest is buildings. A roll of 0.15 gives parking Downtown but
    // buildings in the Harbour.
    const float roll = random_.Value();
    // The hill is mostly open country with a few houses; its parks hold the dirt and ramps.
    if (style == DistrictStyle::Hills) return roll < 0.4f ? BlockUse::Park : BlockUse::Buildings;
    if (roll < 0.10f) return BlockUse::Park;
    const bool parks = style == DistrictStyle::Downtown || style == DistrictStyle::Commercial ||
                       style == DistrictStyle::Residential;
    if (parks && roll < 0.18f) return BlockUse::Parking;
    return BlockUse::Buildings;
}

// Places one building on the lot from lo to hi, which are copies and are shrunk here by the
// setback. The lot may end up empty.
void BlockGenerator::AddBuilding(const Block& block, engine::Vector2 lo, engine::Vector2 hi,
                                 const Style& style) {
    // One draw serves all four sides: a setback of 3 m becomes 1.8 to 3.9 m.
    const float setback = style.setback * random_.Range(0.6f, 1.3f);
    lo = {lo.x + setback, lo.y + setback};
    hi = {hi.x - setback, hi.y - setback};
    if (hi.x - lo.x < 8.0f || hi.y - lo.y < 8.0f) return;
    const District& d = layout_.districts[block.district];
    Building b;
    b.block = block.id;
    const float cx = 0.5f * (lo.x + hi.x), cz = 0.5f * (lo.y + hi.y);
    // Downtown towers rise towards the district's centre.
    const float nearCentre =
        1.0f - std::min(1.0f, PlaneGeometry::FlatDistance({cx, 0, cz}, d.center) / 700.0f);
    // Downtown at 350 m from the centre, nearCentre is 0.5 and the blend 0.3 to 0.55, so heights
    // of 25 to 90 m narrow to about 44 to 61 m. Other districts ignore the distance.
    const float height = engine::Mathf::Lerp(style.minHeight, style.maxHeight,
                                             d.style == DistrictStyle::Downtown
                                                 ? nearCentre * random_.Range(0.6f, 1.1f)
                                                 : random_.Value());
    b.size = {hi.x - lo.x, std::max(height, style.minHeight), hi.y - lo.y};
    b.base = {cx, block.groundY, cz};
    b.cull = CullOf(b.size);
    b.color = kPalette[static_cast<int>(d.style)][random_.Range(0, 4)];
    layout_.buildings.push_back(b);
}

void BlockGenerator::FillWithBuildings(const Block& block) {
    const Style style = StyleOf(layout_.districts[block.district].style);
    const float w = block.max.x - block.min.x, dz = block.max.y - block.min.y;
    // Rounding to whole lots leaves no strip over: 110 m at 40 m per lot gives 3 lots of about
    // 36.7 m. At least one lot is kept when the block is smaller than half a lot.
    const int nx = std::max(1, static_cast<int>(std::lround(w / style.lot)));
    const int nz = std::max(1, static_cast<int>(std::lround(dz / style.lot)));
    for (int a = 0; a < nx; ++a) {
        for (int c = 0; c < nz; ++c) {
            // A failed draw leaves the lot open, which makes the gaps between buildings.
            if (!random_.Chance(style.fill)) continue;
            const engine::Vector2 lo{block.min.x + w * a / nx, block.min.y + dz * c / nz};
            const engine::Vector2 hi{block.min.x + w * (a + 1) / nx,
                                     block.min.y + dz * (c + 1) / nz};
            AddBuilding(block, lo, hi, style);
        }
    }
    if (layout_.districts[block.district].style == DistrictStyle::Industrial &&
        random_.Chance(0.3f)) {
        AddYardWall(block);
    }
}

void BlockGenerator::FillParking(const Block& block) {
    // Rows are 13 m apart and keep 3 m to the far edge: a block 60 m deep gets rows at 5, 18, 31
    // and 44 m, as 57 + 3 is not below 60.
    for (float z = block.min.y + 5.0f; z + 3.0f < block.max.y; z += 13.0f) {
        for (float x = block.min.x + 3.0f; x + 2.0f < block.max.x; x += 3.0f) {
            // lotCars_ counts across all parking blocks, so early blocks can use up the budget.
            // Once it is spent the test stops before Chance and draws nothing more.
            if (lotCars_ >= kMaxLotCars || !random_.Chance(0.45f)) continue;
            ParkedCar car;
            car.pose.position = {x, block.groundY, z};
            car.pose.yaw = random_.Chance(0.5f) ? 0.0f : 180.0f;
            car.style = random_.Range(0, 10);
            layout_.parkedCars.push_back(car);
            ++lotCars_;
        }
    }
}

// Walls run 1 m inside the block's edge. On a block 80 m wide the gate is 12 m, from 34 to 46 m.
void BlockGenerator::AddYardWall(const Block& block) {
    const float y = block.groundY;
    const engine::Vector3 sw{block.min.x + 1.0f, y, block.min.y + 1.0f};
    const engine::Vector3 se{block.max.x - 1.0f, y, block.min.y + 1.0f};
    const engine::Vector3 nw{block.min.x + 1.0f, y, block.max.y - 1.0f};
    const engine::Vector3 ne{block.max.x - 1.0f, y, block.max.y - 1.0f};
    // The south side keeps a gate in the middle.
    const engine::Vector3 gateWest{0.5f * (sw.x + se.x) - 6.0f, y, sw.z};
    const engine::Vector3 gateEast{0.5f * (sw.x + se.x) + 6.0f, y, sw.z};
    AddWall(sw, gateWest, 2.2f, 0.4f);
    AddWall(gateEast, se, 2.2f, 0.4f);
    AddWall(se, ne, 2.2f, 0.4f);
    AddWall(ne, nw, 2.2f, 0.4f);
    AddWall(nw, sw, 2.2f, 0.4f);
}

void BlockGenerator::AddParkFeatures(const Block& block) {
    const float cx = 0.5f * (block.min.x + block.max.x), cz = 0.5f * (block.min.y + block.max.y);
    // 45% of the shorter side keeps the circle inside the block: 100 x 140 m gives 45 m in the
    // hills and 22.5 m elsewhere.
    const float radius = 0.45f * std::min(block.max.x - block.min.x, block.max.y - block.min.y);
    const bool hills = layout_.districts[block.district].style == DistrictStyle::Hills;
    const DirtPatch* clearing = nullptr;
    if (hills || random_.Chance(0.3f)) {
        layout_.dirtPatches.push_back(
            {{cx, layout_.TerrainHeightAt(cx, cz), cz}, hills ? radius : 0.5f * radius});
        // Points into the vector, so it holds only until dirtPatches grows again; PlantPark adds
        // trees and leaves that vector alone.
        clearing = &layout_.dirtPatches.back();
    }
    PlantPark(block, clearing);
    // The counter moves only for hill parks, so the first, third, fifth and so on get a ramp,
    // until kMaxRamps stand.
    if (!hills || hillParks_++ % 2 != 0 || static_cast<int>(layout_.ramps.size()) >= kMaxRamps)
        return;
    Ramp ramp;
    ramp.pose.yaw = random_.Chance(0.5f) ? 0.0f : 90.0f;
    // The pose marks the ramp's rear end: stepping back half the length puts its middle on the
    // clearing's centre.
    const engine::Vector3 back = PlaneGeometry::Forward(ramp.pose.yaw) * (-0.5f * ramp.length);
    ramp.pose.position = {cx + back.x, 0.0f, cz + back.z};
    // Height is taken at the shifted point, since the slope may differ from the centre's.
    ramp.pose.position.y = layout_.TerrainHeightAt(ramp.pose.position.x, ramp.pose.position.z);
    layout_.ramps.push_back(ramp);
}

// Run on the final, jittered position, because the shift can carry a tree from open ground onto a
// road or the bank.
bool BlockGenerator::TreeFits(float x, float z) const {
    return !layout_.IsOnRoad(x, z, 3.0f) &&
           layout_.WaterDistance(x, z) > layout_.river.bankWidth + 4.0f;
}

// Trees on a loose grid, leaving the clearing (the dirt, where the ramps stand) open.
void BlockGenerator::PlantPark(const Block& block, const DirtPatch* clearing) {
    for (float z = block.min.y + 6.0f; z < block.max.y - 4.0f; z += kTreeSpacing) {
        for (float x = block.min.x + 6.0f; x < block.max.x - 4.0f; x += kTreeSpacing) {
            if (!random_.Chance(0.5f)) continue;
            // With 18 m spacing and up to 4 m of shift each way, grid neighbours stay at least 10
            // m apart. The loop margins of 6 and 4 m keep shifted trees within the block.
            const float tx = x + random_.Range(-4.0f, 4.0f), tz = z + random_.Range(-4.0f, 4.0f);
            if (clearing && PlaneGeometry::FlatDistance({tx, 0, tz}, clearing->center) <
                                clearing->radius + 4.0f)
                continue;
            if (!TreeFits(tx, tz)) continue;
            layout_.trees.push_back({{tx, layout_.TerrainHeightAt(tx, tz), tz},
                                     random_.Range(6.0f, 11.0f),
                                     random_.Range(3.5f, 6.0f)});
        }
    }
}

// Keeps bridges and junction approaches free: a junction of radius 10 m needs 22 m from its
// centre.
bool BlockGenerator::ParkedCarFits(const engine::Vector3& p) const {
    if (layout_.BridgeAt(p.x, p.z) >= 0) return false;
    for (const Junction& j : layout_.junctions) {
        if (PlaneGeometry::FlatDistance(p, j.position) < j.radius + 12.0f) return false;
    }
    return true;
}

// The limit here is separate from that of the parking lots. Each road is taken as the straight
// line between its centreline's end points.
void BlockGenerator::ParkAlongKerbs() {
    int placed = 0;
    for (const Road& road : layout_.roads) {
        if (road.parkingWidth <= 0.0f || !random_.Chance(0.5f)) continue;
        const engine::Vector3 a = road.centerline.front(), b = road.centerline.back();
        const engine::Vector3 dir = PlaneGeometry::Flat(b - a).normalized();
        const float length = PlaneGeometry::FlatDistance(a, b);
        // Middle of the parking strip: 2 lanes of 3.5 m and a 2 m strip give 8 m from the
        // centreline.
        const float offset = road.lanesPerDirection * road.laneWidth + 0.5f * road.parkingWidth;
        for (float s = kKerbCarGap; s < length - kKerbCarGap && placed < kMaxKerbCars;
             s += kKerbCarGap) {
            for (int side : {1, -1}) {
                if (!random_.Chance(0.12f)) continue;
                // Side -1 reverses the travel direction, and with it what counts as right, so each
                // car stands on the right-hand kerb facing the way its side drives.
                const engine::Vector3 travel = dir * static_cast<float>(side);
                engine::Vector3 p = a + dir * s + PlaneGeometry::RightOf(travel) * offset;
                if (!ParkedCarFits(p)) continue;
                // HeightAt, not TerrainHeightAt as in the parks, because these cars stand on a
                // road.
                p.y = layout_.HeightAt(p.x, p.z);
                layout_.parkedCars.push_back(
                    {{p, PlaneGeometry::YawOf(travel)}, random_.Range(0, 10)});
                ++placed;
            }
        }
    }
}

// Long walls come in pieces, so each piece is culled by its own distance.
void BlockGenerator::AddWall(engine::Vector3 a, engine::Vector3 b, float height, float thickness) {
    const float length = PlaneGeometry::FlatDistance(a, b);
    // Also drops walls of no length, such as those between two equal points.
    if (length < 0.5f) return;
    // 100 m gives 3 pieces of about 33.3 m, none longer than kWallPiece.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / kWallPiece)));
    for (int k = 0; k < pieces; ++k) {
        Wall wall;
        wall.start = engine::Vector3::LerpUnclamped(a, b, static_cast<float>(k) / pieces);
        // The same fraction starts the next piece, so neighbours meet without a gap.
        wall.end = engine::Vector3::LerpUnclamped(a, b, static_cast<float>(k + 1) / pieces);
        wall.height = height;
        wall.thickness = thickness;
        layout_.walls.push_back(wall);
    }
}

void BlockGenerator::AddBoundaryWalls() {
    const float e = CityLayout::kMapHalfSize - kBoundaryInset;
    // Corners in order round the square; the modulo below joins the last one to the first.
    const engine::Vector3 corners[] = {{-e, 0, -e}, {e, 0, -e}, {e, 0, e}, {-e, 0, e}};
    for (int side = 0; side < 4; ++side) {
        const engine::Vector3 a = corners[side], b = corners[(side + 1) % 4];
        const int pieces =
            static_cast<int>(std::ceil(PlaneGeometry::FlatDistance(a, b) / kBoundarySegment));
        for (int k = 0; k < pieces; ++k) {
            engine::Vector3 p =
                engine::Vector3::LerpUnclamped(a, b, static_cast<float>(k) / pieces);
            engine::Vector3 q =
                engine::Vector3::LerpUnclamped(a, b, static_cast<float>(k + 1) / pieces);
            // Only the ends follow the terrain. The pieces AddWall cuts in between lie on the
            // straight line joining them.
            p.y = layout_.TerrainHeightAt(p.x, p.z);
            q.y = layout_.TerrainHeightAt(q.x, q.z);
            AddWall(p, q, 4.0f, 1.0f);
        }
    }
}

void BlockGenerator::AddBridgeRailings() {
    for (const Bridge& b : layout_.bridges) {
        const engine::Vector3 along = PlaneGeometry::Forward(b.yaw) * (0.5f * b.size.z);
        // Railings are 0.4 m thick, so moving in by 0.2 m sets the outer face level with the
        // deck's edge: a 12 m deck has them at 5.8 m.
        const engine::Vector3 across = PlaneGeometry::Right(b.yaw) * (0.5f * b.size.x - 0.2f);
        const engine::Vector3 top{b.center.x, b.deckY, b.center.z};
        for (float side : {1.0f, -1.0f}) {
            AddWall(top + across * side - along, top + across * side + along, 1.1f, 0.4f);
        }
    }
}

void BlockGenerator::Generate() {
    const int nx = static_cast<int>(network_.columns().size());
    const int nz = static_cast<int>(network_.rows().size());
    // n grid lines enclose n - 1 blocks, so the last row and column only close their neighbours;
    // fewer than two lines give no blocks.
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) MakeBlock(i, j);
    }
    // Runs after the blocks, so its draws depend on how many they took; the two wall steps below
    // draw none.
    ParkAlongKerbs();
    AddBoundaryWalls();
    AddBridgeRailings();
}

}  // namespace city
