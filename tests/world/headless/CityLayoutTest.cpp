/*
 * Checks that a generated city holds together: its lanes, roads and waypoints form connected
 * graphs, objects keep to the ground their kind needs, and the lookups agree with a plain scan.
 * All tests but the smaller-city one read the free-flight city through City() and leave it
 * unchanged. Records name each other by index into the layout's vectors, so the checks step from a
 * lane to its road, junction or successors by direct indexing. Reach walks the lane graph for the
 * connectivity tests, and ScanAll gives the slow but simple answer that the lookups are measured
 * against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "world/CityGenerator.h"
#include "world/PlaneGeometry.h"

namespace {

using city::CityLayout;
using city::Lane;
using city::PlaneGeometry;
using engine::Vector3;

const CityLayout& City() {
    return city::CityGenerator::FreeFlight();
}

// Walks the lane graph from one lane with an explicit stack, along successors or, with forward
// false, against the traffic along predecessors. The result is indexed by lane and counts the
// start as reached.
std::vector<bool> Reach(const CityLayout& c, int start, bool forward) {
    std::vector<bool> seen(c.lanes.size(), false);
    std::vector<int> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
        const int l = stack.back();
        stack.pop_back();
        for (int n : forward ? c.lanes[l].successors : c.lanes[l].predecessors) {
            if (!seen[n]) {
                // Marked when pushed, not when popped, so a lane enters the stack once and the
                // walk ends in spite of loops.
                seen[n] = true;
                stack.push_back(n);
            }
        }
    }
    return seen;
}

TEST(CityLayoutTest, SameParametersGiveTheSameCity) {
    const CityLayout a = city::CityGenerator::Generate();
    const CityLayout& b = City();
    // The sizes are asserted first because the loops below use one index for both cities.
    ASSERT_EQ(a.lanes.size(), b.lanes.size());
    ASSERT_EQ(a.buildings.size(), b.buildings.size());
    // Lanes and buildings are sampled, one in 97 and one in 31, while the terrain heights are
    // compared in full.
    for (size_t i = 0; i < a.lanes.size(); i += 97) EXPECT_EQ(a.lanes[i].points, b.lanes[i].points);
    for (size_t i = 0; i < a.buildings.size(); i += 31)
        EXPECT_EQ(a.buildings[i].size, b.buildings[i].size);
    EXPECT_EQ(a.terrain.samples(), b.terrain.samples());
}

// Other parameters give another city, but one that holds together the same way.
TEST(CityLayoutTest, ASmallerCityStillHoldsTogether) {
    city::CityParameters params;
    params.cityHalfSize = 800.0f;
    params.seed = 7;
    params.heightResolution = 129;
    params.groundResolution = 256;
    const CityLayout c = city::CityGenerator::Generate(params);
    // Keeps the checks below from passing on an almost empty city, and makes sure lane 0 exists
    // for Reach.
    ASSERT_GT(c.lanes.size(), 100u);
    for (const Lane& l : c.lanes) ASSERT_FALSE(l.successors.empty());
    const auto forward = Reach(c, 0, true);
    EXPECT_EQ(std::count(forward.begin(), forward.end(), false), 0);
    for (const auto& j : c.junctions) {
        EXPECT_LE(std::fabs(j.position.x), 800.0f);
        EXPECT_LE(std::fabs(j.position.z), 800.0f);
    }
    EXPECT_FALSE(c.spawnSpots.empty());
    EXPECT_EQ(c.stars.size(), 10u);
}

TEST(CityLayoutTest, EverythingLiesOnTheMap) {
    const CityLayout& c = City();
    for (const auto& j : c.junctions) EXPECT_TRUE(c.InsideMap(j.position.x, j.position.z));
    for (const auto& b : c.buildings) {
        // The base is the middle of the footprint, so half the size leads to the outer wall: a
        // building at x = -100 that is 30 wide reaches 115 from the centre line.
        EXPECT_LE(std::fabs(b.base.x) + 0.5f * b.size.x, CityLayout::kMapHalfSize);
        EXPECT_LE(std::fabs(b.base.z) + 0.5f * b.size.z, CityLayout::kMapHalfSize);
    }
    for (const auto& w : c.walls)
        EXPECT_TRUE(c.InsideMap(w.start.x, w.start.z) && c.InsideMap(w.end.x, w.end.z));
}

TEST(CityLayoutTest, RoadNetworkIsConnected) {
    const CityLayout& c = City();
    std::vector<bool> seen(c.junctions.size(), false);
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
        const int j = stack.back();
        stack.pop_back();
        for (int r : c.junctions[j].roads) {
            // Roads count as two-way here, so the neighbour is whichever end is not j. A road with
            // both ends at j would lead back to j, which is already seen.
            const int other = c.roads[r].from == j ? c.roads[r].to : c.roads[r].from;
            if (!seen[other]) {
                seen[other] = true;
                stack.push_back(other);
            }
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

// A car following lanes can get from any lane to any other: no lane is a trap and none is
// unreachable.
TEST(CityLayoutTest, LaneGraphIsStronglyConnectedAndJoined) {
    const CityLayout& c = City();
    for (const Lane& l : c.lanes) {
        ASSERT_FALSE(l.successors.empty()) << "lane " << l.id;
        // Two points make at least one segment, which gives a lane a direction and a front apart
        // from its back.
        ASSERT_GE(l.points.size(), 2u);
        for (int s : l.successors) {
            // A car moving to the next lane must not jump, so the end of one lane and the start of
            // the next have to coincide to within a centimetre.
            EXPECT_LT(engine::Vector3::Distance(l.points.back(), c.lanes[s].points.front()), 0.01f);
            EXPECT_NE(l.isConnector(), c.lanes[s].isConnector()) << "roads and junctions alternate";
        }
    }
    // Two walks from one lane are enough. If lane 0 reaches all lanes, and all lanes reach lane 0
    // (the backward walk), then any A gets to any B by way of lane 0. This relies on the
    // predecessors mirroring the successors.
    const auto forward = Reach(c, 0, true), backward = Reach(c, 0, false);
    EXPECT_EQ(std::count(forward.begin(), forward.end(), false), 0);
    EXPECT_EQ(std::count(backward.begin(), backward.end(), false), 0);
}

TEST(CityLayoutTest, LanesStayOnTheirRoadsAndOnTheGround) {
    const CityLayout& c = City();
    for (const Lane& l : c.lanes) {
        for (const Vector3& p : l.points) {
            // HeightAt answers with the deck on a bridge, where TerrainHeightAt gives the river
            // bed, so bridge lanes pass the same check.
            ASSERT_NEAR(p.y, c.HeightAt(p.x, p.z), 0.05f) << "lane " << l.id;
            if (l.isConnector()) {
                const auto& j = c.junctions[l.junction];
                // A connector belongs to a junction instead of a road, so it is measured from the
                // junction's centre, with 12 m to spare beyond its radius.
                EXPECT_LT(PlaneGeometry::FlatDistance(p, j.position), j.radius + 12.0f)
                    << "lane " << l.id;
            } else {
                const auto& road = c.roads[l.road];
                // The distance is taken from the road's centre line, so half the width is its
                // edge.
                EXPECT_LE(c.DistanceFromRoad(road.id, p.x, p.z), road.halfWidth())
                    << "lane " << l.id;
                // A negative bridge index means that the road has no bridge, and such a road may
                // not run over water.
                EXPECT_FALSE(c.IsOverWater(p.x, p.z) && road.bridge < 0) << "lane " << l.id;
            }
        }
    }
}

TEST(CityLayoutTest, SpeedLimitsAndJunctionRules) {
    const CityLayout& c = City();
    // The counts prove that highways, lights and give-way lanes do occur; without them the loop
    // could pass having tested none.
    int highways = 0, lights = 0, giveWays = 0;
    for (const Lane& l : c.lanes) {
        // Connectors have to be passed over before the road index is used.
        if (l.isConnector()) continue;
        const auto& road = c.roads[l.road];
        if (road.kind == city::RoadKind::Highway) {
            ++highways;
            // Highways report a flat 1000 as their limit, far above the range between 10 and 20
            // that the other roads must keep to.
            EXPECT_EQ(l.ReportedSpeedLimit(), 1000.0f);
        } else {
            EXPECT_GT(l.ReportedSpeedLimit(), 10.0f);
            EXPECT_LT(l.ReportedSpeedLimit(), 20.0f);
        }
        lights += l.endRule == city::JunctionRule::TrafficLight;
        giveWays += l.endRule == city::JunctionRule::GiveWay;
    }
    EXPECT_GT(highways, 0);
    EXPECT_GT(lights, 0);
    EXPECT_GT(giveWays, 0);
}

// Every lane that stops for lights has a signal head at its stop line, beside the road.
TEST(CityLayoutTest, SignalHeadsServeEveryLaneThatStopsForLights) {
    const CityLayout& c = City();
    // Gathers the lanes that the heads claim to serve. The first loop goes from heads to lanes,
    // the second from lanes back to heads, so neither a stray head nor a lane without one gets
    // through.
    std::set<int> served;
    for (const auto& head : c.signals) {
        EXPECT_EQ(c.junctions[head.junction].control, city::JunctionControl::TrafficLight);
        EXPECT_FALSE(c.IsOnRoad(head.pose.position.x, head.pose.position.z)) << "beside the road";
        for (int l : head.lanes) {
            served.insert(l);
            // Head and lane must be in the same signal group, or drivers would be shown the lights
            // of another group.
            EXPECT_EQ(c.lanes[l].signalGroup, head.signalGroup);
            // A lane's last point is its stop line.
            EXPECT_LT(PlaneGeometry::FlatDistance(c.lanes[l].points.back(), head.pose.position),
                      12.0f);
        }
    }
    int stopping = 0;
    for (const Lane& l : c.lanes) {
        if (l.endRule != city::JunctionRule::TrafficLight) continue;
        ++stopping;
        EXPECT_TRUE(served.count(l.id)) << "lane " << l.id;
    }
    EXPECT_GT(stopping, 0);
}

TEST(CityLayoutTest, WaypointsBranchAcrossDistricts) {
    const CityLayout& c = City();
    ASSERT_FALSE(c.waypoints.empty());
    int branching = 0;
    // A set, so a waypoint listed by two districts counts once. Its size matching the waypoint
    // count below then means that no waypoint is left out of the districts.
    std::set<int> listed;
    for (const auto& d : c.districts) {
        EXPECT_FALSE(d.waypoints.empty()) << d.name;
        listed.insert(d.waypoints.begin(), d.waypoints.end());
    }
    for (const auto& w : c.waypoints) {
        ASSERT_FALSE(w.connections.empty()) << "waypoint " << w.id;
        branching += w.connections.size() >= 3;
        for (int n : w.connections) {
            // Looks for w in the neighbour list of n: a link that exists in one direction alone
            // would let a route go out and not come back.
            const auto& back = c.WaypointNeighbours(n);
            EXPECT_NE(std::find(back.begin(), back.end(), w.id), back.end())
                << "connections go both ways";
        }
    }
    EXPECT_EQ(listed.size(), c.waypoints.size());
    // Integer division: with 41 waypoints, at least 21 must have three or more connections.
    EXPECT_GT(branching, static_cast<int>(c.waypoints.size()) / 2);
}

TEST(CityLayoutTest, DefaultPositionIsInTheCityBesideTheFirstSpawnSpot) {
    const CityLayout& c = City();
    const Vector3 start = c.defaultPosition;
    EXPECT_TRUE(c.InsideCity(start.x, start.z));
    EXPECT_TRUE(c.IsOnRoad(start.x, start.z));
    // The start may sit somewhat above or below the road surface, hence the wide tolerance.
    EXPECT_NEAR(start.y, c.HeightAt(start.x, start.z), 1.5f);
    ASSERT_FALSE(c.spawnSpots.empty());
    EXPECT_EQ(c.NearestSpawnSpot(start), 0);
    EXPECT_LT(PlaneGeometry::FlatDistance(c.spawnSpots[0].position, start), 10.0f);
    for (const auto& s : c.spawnSpots) {
        EXPECT_TRUE(c.IsOnRoad(s.position.x, s.position.z));
        // The last argument restricts the search to road lanes, leaving out the connectors inside
        // junctions.
        const auto lane = c.NearestLanePoint(s.position, 5.0f, true);
        ASSERT_TRUE(lane.valid());
        // The yaws go through DeltaAngle because plain subtraction fails at the wrap: 359.5 and
        // 0.2 are 0.7 degrees apart, not 359.3.
        EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(lane.yaw(), s.yaw)), 1.0f)
            << "facing the traffic's way";
    }
}

TEST(CityLayoutTest, TenNumberedStarsOnRoads) {
    const CityLayout& c = City();
    ASSERT_EQ(c.stars.size(), 10u);
    std::set<int> ids;
    for (const auto& s : c.stars) {
        ids.insert(s.id);
        EXPECT_TRUE(c.IsOnRoad(s.position.x, s.position.z)) << "star " << s.id;
        const float above = s.position.y - c.HeightAt(s.position.x, s.position.z);
        EXPECT_GT(above, 0.5f);
        EXPECT_LT(above, 2.0f);
    }
    // A set is sorted, so the smallest id being 1, the largest 10 and the count ten leave just the
    // numbers 1 to 10, without gaps or repeats.
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 10);
    EXPECT_EQ(ids.size(), 10u);
}

TEST(CityLayoutTest, BuildingsKeepOffRoadsAndWater) {
    const CityLayout& c = City();
    for (const auto& b : c.buildings) {
        const float hx = 0.5f * b.size.x, hz = 0.5f * b.size.z;
        // Tests nine points of the footprint: its corners, the middles of its sides and its
        // centre. A building at x = 50 that is 20 wide is tested at 40, 50 and 60.
        for (float sx : {-1.0f, 0.0f, 1.0f}) {
            for (float sz : {-1.0f, 0.0f, 1.0f}) {
                const float x = b.base.x + sx * hx, z = b.base.z + sz * hz;
                ASSERT_FALSE(c.IsOnRoad(x, z, 1.0f))
                    << "building at " << b.base.x << ", " << b.base.z;
                // A distance above zero means dry land; zero or less is water.
                ASSERT_GT(c.WaterDistance(x, z), 0.0f);
            }
        }
    }
}

TEST(CityLayoutTest, TreesStandOnDryGroundOffTheRoads) {
    const CityLayout& c = City();
    ASSERT_GT(c.trees.size(), 100u);
    for (const auto& t : c.trees) {
        ASSERT_FALSE(c.IsOnRoad(t.base.x, t.base.z, 2.0f)) << t.base.x << ", " << t.base.z;
        // Trees must clear the whole bank, not just the water as buildings do.
        ASSERT_GT(c.WaterDistance(t.base.x, t.base.z), c.river.bankWidth);
        ASSERT_NEAR(t.base.y, c.TerrainHeightAt(t.base.x, t.base.z), 0.01f);
    }
}

TEST(CityLayoutTest, WaterLiesInTheValleyAndBridgesCrossIt) {
    const CityLayout& c = City();
    ASSERT_FALSE(c.waterVolumes.empty());
    for (const auto& v : c.waterVolumes) {
        EXPECT_LT(c.TerrainHeightAt(v.center.x, v.center.z), c.river.surfaceY);
        // The centre plus half the height is the top of the volume: a centre at -3 with a height
        // of 4 puts it at -1, which must be the river's surface.
        EXPECT_NEAR(v.center.y + 0.5f * v.size.y, c.river.surfaceY, 0.01f)
            << "volume top at the surface";
    }
    ASSERT_GE(c.bridges.size(), 2u);
    for (const auto& b : c.bridges) {
        EXPECT_FALSE(b.waterVolumes.empty());
        EXPECT_LT(c.TerrainHeightAt(b.center.x, b.center.z), c.river.surfaceY);
        // Over the same spot the terrain lies below the water while HeightAt gives the deck, so
        // traffic is put on the bridge and not in the river.
        EXPECT_FLOAT_EQ(c.HeightAt(b.center.x, b.center.z), b.deckY);
    }
}

TEST(CityLayoutTest, GroundPaintFollowsTheLayout) {
    const CityLayout& c = City();
    for (const Lane& l : c.lanes) {
        // Connectors have no road of their own, and under a bridge the paint shows the valley and
        // not the road above it.
        if (l.isConnector() || c.roads[l.road].bridge >= 0) continue;
        const Vector3& p = l.points[l.points.size() / 2];
        ASSERT_EQ(c.GroundAt(p.x, p.z), city::GroundLayer::Road) << "lane " << l.id;
    }
    const auto& river = c.river.centerline[c.river.centerline.size() / 3];
    EXPECT_EQ(c.GroundAt(river.x, river.z), city::GroundLayer::Sand);
    ASSERT_FALSE(c.dirtPatches.empty());
    const auto& dirt = c.dirtPatches.front().center;
    EXPECT_EQ(c.GroundAt(dirt.x, dirt.z), city::GroundLayer::Dirt);
    // Looks for one building block with grass on it. The point lies 0.3 of the width off the
    // centre, so a block from 0 to 100 is tested at x = 80. A block's bounds are flat, with y
    // holding the world's z.
    const auto park = std::find_if(c.blocks.begin(), c.blocks.end(), [&](const city::Block& b) {
        const float x = 0.5f * (b.min.x + b.max.x) + 0.3f * (b.max.x - b.min.x);
        const float z = 0.5f * (b.min.y + b.max.y);
        return b.use == city::BlockUse::Buildings && c.GroundAt(x, z) == city::GroundLayer::Grass;
    });
    EXPECT_NE(park, c.blocks.end());
}

TEST(CityLayoutTest, CoursesRunAlongLanesWithConesAndGrass) {
    const CityLayout& c = City();
    ASSERT_FALSE(c.courses.empty());
    for (const auto& course : c.courses) {
        ASSERT_GE(course.gates.size(), 4u);
        EXPECT_EQ(course.cones.size(), 2 * course.gates.size());
        EXPECT_FALSE(course.grass.empty());
        EXPECT_TRUE(c.IsOnRoad(course.start.position.x, course.start.position.z));
        EXPECT_TRUE(c.IsOnRoad(course.end.position.x, course.end.position.z));
        // Starts at the course's start, so the first gate is spaced too, and holds the last gate
        // after the loop for the finish check.
        Vector3 previous = course.start.position;
        for (const auto& g : course.gates) {
            EXPECT_TRUE(c.IsOnRoad(g.pose.position.x, g.pose.position.z));
            EXPECT_GT(PlaneGeometry::FlatDistance(previous, g.pose.position), 30.0f)
                << "gates spread out";
            previous = g.pose.position;
        }
        // The negative margin narrows the road by half a metre, so grass may lap slightly over its
        // edge.
        for (const auto& grass : course.grass)
            EXPECT_FALSE(c.IsOnRoad(grass.center.x, grass.center.z, -0.5f));
        // The finish's volume (12 m wide, 2 m deep) must not take in the last ring, or the car
        // would arm and cross it in one go; the stars lie on the road.
        EXPECT_GT(PlaneGeometry::FlatDistance(course.finish.position, previous), 20.0f);
        EXPECT_FALSE(course.stars.empty());
        for (const Vector3& star : course.stars) EXPECT_TRUE(c.IsOnRoad(star.x, star.z));
    }
}

TEST(CityLayoutTest, EscortRoutesAreDrivableSteps) {
    const CityLayout& c = City();
    ASSERT_FALSE(c.escortRoutes.empty());
    for (const auto& r : c.escortRoutes) {
        ASSERT_GE(r.waypoints.size(), 10u);
        // Beginning at the escorted car's start limits the first leg like the others.
        Vector3 previous = r.carStart.position;
        EXPECT_NEAR(PlaneGeometry::FlatDistance(r.playerStart.position, r.carStart.position), 14.0f,
                    0.5f);
        for (const Vector3& w : r.waypoints) {
            // Connectors are accepted here, since a route has to pass through junctions.
            EXPECT_TRUE(c.NearestLanePoint(w, 0.5f).valid());
            EXPECT_LT(PlaneGeometry::FlatDistance(previous, w), 90.0f);
            previous = w;
        }
    }
}

// What a scan of every lane and road segment finds around `p`.
struct Scan {
    // Stays at the largest float when there is no segment to measure, which reads as farther than
    // any radius.
    float nearest = std::numeric_limits<float>::max();
    float nearestRoadLane = std::numeric_limits<float>::max();
    std::vector<int> lanesWithin;
    // The margin is taken off as well. Zero or less means that the point is on some road, widened
    // by the margin.
    float deepestInRoad = std::numeric_limits<float>::max();  // distance minus half width
};

// Measures every segment with no shortcut by bounds, so its answer depends on nothing the lookups
// use to skip work.
Scan ScanAll(const CityLayout& c, const Vector3& p, float radius, float margin) {
    Scan scan;
    for (const Lane& l : c.lanes) {
        bool within = false;
        // Adding 1 on the left avoids size() - 1, which would wrap round to a huge number for a
        // lane without points.
        for (std::size_t s = 0; s + 1 < l.points.size(); ++s) {
            const float d = PlaneGeometry::DistanceToSegment(p.x, p.z, l.points[s], l.points[s + 1]);
            scan.nearest = std::min(scan.nearest, d);
            if (!l.isConnector()) scan.nearestRoadLane = std::min(scan.nearestRoadLane, d);
            // Collected over the whole lane, so a lane with several segments in reach is listed
            // once.
            within = within || d <= radius;
        }
        if (within) scan.lanesWithin.push_back(l.id);
    }
    for (const city::Road& r : c.roads) {
        for (std::size_t s = 0; s + 1 < r.centerline.size(); ++s) {
            const float d = PlaneGeometry::DistanceToSegment(p.x, p.z, r.centerline[s],
                                                             r.centerline[s + 1]);
            scan.deepestInRoad = std::min(scan.deepestInRoad, d - r.halfWidth() - margin);
        }
    }
    // Compared as a vector, so LanesNear has to return its ids in ascending order.
    std::sort(scan.lanesWithin.begin(), scan.lanesWithin.end());
    return scan;
}

// The look-ups pass over segments by their bounds; they must still find what a scan of every
// segment finds: anywhere in the city, and where lanes meet, where the nearest ties.
TEST(CityLayoutTest, LaneAndRoadLookupsFindWhatAScanOfEverySegmentFinds) {
    const CityLayout& c = City();
    std::mt19937 random(17);
    std::uniform_real_distribution<float> across(-c.cityHalfSize, c.cityHalfSize);
    std::vector<Vector3> points;
    for (int i = 0; i < 150; ++i) points.push_back({across(random), 0.0f, across(random)});
    for (std::size_t l = 0; l < c.lanes.size(); l += 37) {
        points.push_back(c.lanes[l].points.front());
        // The front of a lane is where others meet it and distances tie; this second point lies
        // about 0.8 m off a lane's end, near the tie but not on it.
        points.push_back(c.lanes[l].points.back() + Vector3(0.7f, 0.0f, -0.4f));
    }
    for (const Vector3& p : points) {
        for (const float radius : {1.5f, 25.0f, 200.0f}) {
            const Scan scan = ScanAll(c, p, radius, 0.5f);
            SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.z << " within " << radius);
            const city::LanePoint any = c.NearestLanePoint(p, radius);
            const city::LanePoint road = c.NearestLanePoint(p, radius, true);
            // The nearest lane has to lie inside the radius by more than 0.0001 to count as found,
            // while the list of lanes within the radius includes its edge.
            EXPECT_EQ(any.valid(), scan.nearest < radius - 1e-4f);
            EXPECT_EQ(road.valid(), scan.nearestRoadLane < radius - 1e-4f);
            if (any.valid()) {
                // Distances are compared and not lane ids: where lanes meet, several are equally
                // near and either is a right answer.
                EXPECT_NEAR(any.distance, scan.nearest, 2e-3f);
            }
            if (road.valid()) {
                EXPECT_NEAR(road.distance, scan.nearestRoadLane, 2e-3f);
            }
            EXPECT_EQ(c.LanesNear(p, radius), scan.lanesWithin);
        }
        const int road = c.RoadAt(p.x, p.z, 0.5f);
        // The radius is 0 because just the road figure of this scan is used.
        const Scan scan = ScanAll(c, p, 0.0f, 0.5f);
        // Asks whether a road is found, not which one, since roads overlap where they meet.
        EXPECT_EQ(road >= 0, scan.deepestInRoad <= 0.0f) << "at " << p.x << ", " << p.z;
    }
}

}  // namespace
