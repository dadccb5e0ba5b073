/*
 * Builds a whole city from its parameters in a fixed run of steps that all add to one CityLayout.
 * Districts, river and terrain come first, then roads and lanes, then blocks, ground paint, routes
 * and props. The order matters because later steps use what earlier ones stored: SizeDistricts,
 * for one, needs terrain heights and the districts' junctions. The random streams all start from
 * the seed in the parameters.
 */
#include "world/CityGenerator.h"

#include <algorithm>
#include <cmath>

#include "world/BlockGenerator.h"
#include "world/CityCache.h"
#include "world/CityRandom.h"
#include "world/GroundPainter.h"
#include "world/LaneGenerator.h"
#include "world/PropGenerator.h"
#include "world/RoadNetworkGenerator.h"
#include "world/RouteGenerator.h"
#include "world/TerrainShape.h"
#include "world/WaterGenerator.h"

namespace city {

namespace {

// The furniture's own stream, so adding it left the rest of the city as it was.
constexpr std::uint64_t kPropStream = 0x5f3759df;

struct DistrictSeed {
    const char* name;
    DistrictStyle style;
    float x, z;
    engine::Color mapColor;
};

// Downtown comes first: the city's centre is its centre.
constexpr DistrictSeed kDistricts[] = {
    {"Downtown", DistrictStyle::Downtown, -350.0f, -600.0f, {0.62f, 0.60f, 0.58f}},
    {"Midtown", DistrictStyle::Commercial, 450.0f, -400.0f, {0.66f, 0.62f, 0.55f}},
    {"Harbour", DistrictStyle::Harbour, 1150.0f, 60.0f, {0.55f, 0.56f, 0.60f}},
    {"Southside", DistrictStyle::Residential, 400.0f, -1150.0f, {0.62f, 0.66f, 0.52f}},
    {"West Yards", DistrictStyle::Industrial, -1150.0f, -1000.0f, {0.58f, 0.56f, 0.50f}},
    {"Riverside", DistrictStyle::Residential, -1100.0f, -200.0f, {0.60f, 0.67f, 0.54f}},
    {"Northside", DistrictStyle::Residential, -600.0f, 1050.0f, {0.60f, 0.66f, 0.56f}},
    {"Hills", DistrictStyle::Hills, 1000.0f, 1100.0f, {0.50f, 0.62f, 0.42f}},
};

}  // namespace

void CityGenerator::AddDistricts(CityLayout& layout) {
    for (const DistrictSeed& seed : kDistricts) {
        District d;
        // The id equals the district's index in the list, so Downtown is 0 and Hills is 7.
        d.id = static_cast<int>(layout.districts.size());
        d.name = seed.name;
        d.style = seed.style;
        // This height is provisional; SizeDistricts replaces it with the terrain's height at the
        // centre.
        d.center = {seed.x, layout.groundY, seed.z};
        d.mapColor = seed.mapColor;
        layout.districts.push_back(d);
    }
}

// The zone size is the largest distance from the centre to a junction along x or z alone, and at
// least 50. For Downtown at (-350, -600), a lone junction at (-200, -820) is 150 and 220 away,
// giving 220.
void CityGenerator::SizeDistricts(CityLayout& layout) {
    for (District& d : layout.districts) {
        float reach = 50.0f;
        for (int j : d.junctions) {
            const engine::Vector3& p = layout.junctions[j].position;
            reach = std::max({reach, std::fabs(p.x - d.center.x), std::fabs(p.z - d.center.z)});
        }
        d.zoneSize = reach;
        d.center.y = layout.TerrainHeightAt(d.center.x, d.center.z);
    }
}

CityLayout CityGenerator::Generate(const CityParameters& params) {
    CityLayout layout;
    CityRandom random(params.seed);
    layout.groundY = params.groundY;
    layout.cityHalfSize = params.cityHalfSize;
    layout.defaultPosition = params.defaultPosition;
    // The hill has the same centre as the Hills district in the table above; move both together.
    layout.hill = {{1000.0f, params.groundY, 1100.0f}, 380.0f, 24.0f};
    AddDistricts(layout);
    WaterGenerator water(layout);
    water.LayRiver();
    TerrainShape::Fill(layout, params.heightResolution);
    // AddDistricts gave the districts no junctions, so this first pass matters for the centre
    // heights, which the city centre takes over on the next line.
    SizeDistricts(layout);
    layout.cityCenter = layout.districts.front().center;
    RoadNetworkGenerator network(layout, params, random);
    network.Generate();
    LaneGenerator(layout).Generate();
    layout.BuildIndex();
    water.MakeVolumes();
    BlockGenerator(layout, network, random).Generate();
    // Runs again now that the road network exists, so that zones reach their farthest junctions.
    SizeDistricts(layout);
    GroundPainter(layout).Paint(params.groundResolution);
    RouteGenerator(layout, params, random).Generate();
    PropGenerator(layout, CityRandom(params.seed ^ kPropStream)).Generate();
    return layout;
}

// The reference stays valid until the process ends. The first call may run Generate, so code
// reached from there must not call this: it would re-enter the initialisation of the cache's
// static city.
const CityLayout& CityGenerator::FreeFlight() {
    return CityCache::FreeFlight().layout;
}

}  // namespace city
