/*
 * Places street furniture in the city and trees in the country around it, and appends them to the
 * layout's own lists. Roads, junctions, blocks, districts and goals must already be in the layout,
 * since the passes take their positions from them. Free checks candidate spots in the city, and
 * Add records a prop at terrain height. The passes draw from one shared random_, so their order
 * and the order of draws within them affect the outcome.
 */
#include "world/PropGenerator.h"

#include <algorithm>
#include <cmath>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

constexpr float kLampSpacing = 45.0f;       // m along an avenue or highway
constexpr float kHydrantSpacing = 110.0f;   // m along a street
constexpr int kSignEvery = 5;               // junctions per advert pylon
constexpr float kBenchSpacing = 22.0f;      // m along a park's edge
constexpr float kJunctionClearance = 8.0f;  // m beyond a junction's disc
constexpr float kCountrySpacing = 14.0f;    // m between the country's trees, before jitter
constexpr float kRingClearance = 40.0f;     // m from the ring highway's line to the first tree

}  // namespace

void PropGenerator::Generate() {
    Lamps();
    Hydrants();
    Signs();
    Landmarks();
    Barriers();
    ParkDetail();
    CountryTrees();
}

// BridgeAt gives a negative number where there is no bridge. Props already placed aren't
// considered, so the passes themselves have to keep them apart.
bool PropGenerator::Free(float x, float z, float margin) const {
    return layout_.InsideCity(x, z) && !layout_.IsOnRoad(x, z, margin) &&
           layout_.WaterDistance(x, z) > layout_.river.bankWidth && layout_.BridgeAt(x, z) < 0;
}

void PropGenerator::Add(PropKind kind, float x, float z, float yaw, int group) {
    layout_.props.push_back({kind, {{x, layout_.TerrainHeightAt(x, z), z}, yaw}, group});
}

void PropGenerator::AlongRoad(const Road& road, PropKind kind, float spacing, float offset,
                              bool alternate) {
    const engine::Vector3 a = road.centerline.front(), b = road.centerline.back();
    const float length = PlaneGeometry::FlatDistance(a, b);
    // The division below needs a length well above 0 to give a usable direction.
    if (length < 1.0f) return;
    const engine::Vector3 along = PlaneGeometry::Flat(b - a) * (1.0f / length);
    const engine::Vector3 right = PlaneGeometry::RightOf(along);
    const float keep = layout_.junctions[road.from].radius + kJunctionClearance;
    const float yaw = PlaneGeometry::YawOf(along);
    float side = 1.0f;
    // With keep = 20 and a spacing of 45, a 200 m road gets spots at 20, 65, 110 and 155 m; a road
    // no longer than twice keep gets none.
    for (float s = keep; s < length - keep; s += spacing) {
        const engine::Vector3 p = a + along * s + right * (side * offset);
        // Both turns face the road: from its right side the road lies to the left, a quarter turn
        // less than the road's yaw.
        if (Free(p.x, p.z, 0.3f)) Add(kind, p.x, p.z, side > 0.0f ? yaw - 90.0f : yaw + 90.0f);
        // Switches even when the spot was refused, so the side depends on the distance alone.
        if (alternate) side = -side;
    }
}

// On the pavement, a little in from the kerb, facing the road.
void PropGenerator::Lamps() {
    for (const Road& road : layout_.roads) {
        if (road.kind == RoadKind::Street || road.bridge >= 0) continue;
        AlongRoad(road, PropKind::StreetLamp, kLampSpacing, road.halfWidth() + 0.8f, true);
    }
}

void PropGenerator::Hydrants() {
    for (const Road& road : layout_.roads) {
        // The chance is tested last, so a number is drawn just for streets off the bridges; moving
        // it forward would shift the later draws.
        if (road.kind != RoadKind::Street || road.bridge >= 0 || !random_.Chance(0.5f)) continue;
        AlongRoad(road, PropKind::Hydrant, kHydrantSpacing, road.halfWidth() + 0.6f, false);
    }
}

// On a corner of the junction, diagonally off both roads.
void PropGenerator::Signs() {
    for (std::size_t j = 0; j < layout_.junctions.size(); j += kSignEvery) {
        const Junction& junction = layout_.junctions[j];
        // Applied along both axes: a radius of 6 gives a reach of 15, so the spot is 15 m off in x
        // and in z, about 21 m from the centre.
        const float reach = junction.radius + 9.0f;
        for (const engine::Vector3 corner :
             {engine::Vector3(1, 0, 1), engine::Vector3(-1, 0, 1), engine::Vector3(-1, 0, -1),
              engine::Vector3(1, 0, -1)}) {
            const engine::Vector3 p = junction.position + corner * reach;
            if (!Free(p.x, p.z, 2.0f)) continue;
            Add(PropKind::Sign, p.x, p.z, random_.Range(0.0f, 360.0f));
            break;
        }
    }
}

// In the park or parking block nearest each district's centre.
void PropGenerator::Landmarks() {
    for (const District& district : layout_.districts) {
        const Block* best = nullptr;
        float bestDistance = 0.0f;
        for (const Block& block : layout_.blocks) {
            if (block.district != district.id || block.use == BlockUse::Buildings) continue;
            const engine::Vector3 center{0.5f * (block.min.x + block.max.x), 0.0f,
                                         0.5f * (block.min.y + block.max.y)};
            const float d = PlaneGeometry::FlatDistance(center, district.center);
            // The first candidate is taken whatever its distance, as bestDistance has no meaning
            // before that; on a tie the earlier block stays.
            if (!best || d < bestDistance) best = &block, bestDistance = d;
        }
        if (!best) continue;
        const float x = 0.5f * (best->min.x + best->max.x), z = 0.5f * (best->min.y + best->max.y);
        if (Free(x, z, 6.0f)) Add(PropKind::Landmark, x, z, 0.0f);
    }
}

// Two beside each goal, just off the carriageway on either side.
void PropGenerator::Barriers() {
    for (const Goal& goal : layout_.goals) {
        const LanePoint at = layout_.NearestLanePoint(goal.position, 30.0f, true);
        if (!at.valid()) continue;
        const engine::Vector3 right = PlaneGeometry::RightOf(at.direction);
        for (float side : {1.0f, -1.0f}) {
            // Steps outward from the lane at 2.0, 2.5 and so on, below 30 m, and takes the first
            // free spot, so the two sides may end at different distances.
            for (float k = 2.0f; k < 30.0f; k += 0.5f) {
                const engine::Vector3 p = at.position + right * (side * k);
                if (!Free(p.x, p.z, 0.6f)) continue;
                Add(PropKind::Barrier, p.x, p.z, at.yaw());
                break;
            }
        }
    }
}

// Benches facing in from the edges of each park, a bin beside every other one.
void PropGenerator::ParkDetail() {
    for (const Block& block : layout_.blocks) {
        if (block.use != BlockUse::Park) continue;
        // The group is added before its props so that they can carry its index.
        const int group = static_cast<int>(layout_.propGroups.size());
        layout_.propGroups.push_back({{0.5f * (block.min.x + block.max.x), block.groundY,
                                       0.5f * (block.min.y + block.max.y)}});
        int placed = 0;
        for (float x = block.min.x + 8.0f; x < block.max.x - 8.0f; x += kBenchSpacing) {
            for (const auto& [z, yaw] :
                 {std::pair(block.min.y + 2.5f, 0.0f), std::pair(block.max.y - 2.5f, 180.0f)}) {
                if (!Free(x, z, 1.0f)) continue;
                Add(PropKind::Bench, x, z, yaw, group);
                // The count goes up after the test, so the first, third and fifth benches get a
                // bin. At 1.6 m it clears the end of the bench, which is 0.9 m from the middle.
                if (placed++ % 2 == 0) Add(PropKind::Bin, x + 1.6f, z, yaw, group);
            }
        }
        // An empty group can go without renumbering: it is the last one, and no prop holds its
        // index.
        if (placed == 0) layout_.propGroups.pop_back();
    }
}

// A loose grid over the band between the ring highway and the map's edge.
void PropGenerator::CountryTrees() {
    const float inner = layout_.cityHalfSize + kRingClearance;
    // The 6 m exceed the 5 m of jitter below, so no tree lands past the map's edge.
    const float outer = CityLayout::kMapHalfSize - 6.0f;
    for (float z = -outer; z <= outer; z += kCountrySpacing) {
        for (float x = -outer; x <= outer; x += kCountrySpacing) {
            if (std::max(std::fabs(x), std::fabs(z)) < inner || !random_.Chance(0.55f)) continue;
            // Neighbours 14 m apart can each move 5 m towards the other, which still leaves 4 m
            // between them.
            const float tx = x + random_.Range(-5.0f, 5.0f), tz = z + random_.Range(-5.0f, 5.0f);
            if (layout_.IsOnRoad(tx, tz, 4.0f) || layout_.IsOverWater(tx, tz)) continue;
            // Values in a braced list are evaluated left to right, so the two draws keep a fixed
            // order.
            layout_.countryTrees.push_back({{tx, layout_.TerrainHeightAt(tx, tz), tz},
                                            random_.Range(7.0f, 13.0f),
                                            random_.Range(4.0f, 7.0f)});
        }
    }
}

}  // namespace city
