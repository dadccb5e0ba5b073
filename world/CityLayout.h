#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "world/CityRecords.h"
#include "world/GroundMap.h"
#include "world/HeightGrid.h"
#include "world/PropRecords.h"
#include "world/SegmentIndex.h"

namespace engine {
class TriangleTree;
}

namespace city {

// A point on a lane, as found by the lane queries.
struct LanePoint {
    int lane = -1;
    int segment = 0;
    float along = 0.0f;  // metres from the lane's first point
    engine::Vector3 position;
    engine::Vector3 direction;  // unit, the way traffic goes
    float distance = 0.0f;      // on the ground plane, from the query point

    bool valid() const { return lane >= 0; }
    float yaw() const;
};

// The city "FreeFlight" as one description: road network with lanes, districts, blocks and
// buildings, water, terrain heights and ground paint, and every place the game's systems need
// (spawn spots, stars, goals, courses, escort routes, the suspect's waypoints). Made by
// CityGenerator; the static world, the minimap, the traffic and the missions all read it.
class CityLayout {
public:
    // The map: 3400 m across, world 0 in the middle.
    static constexpr float kMapHalfSize = 1700.0f;

    float groundY = 40.0f;         // the city's street level
    float cityHalfSize = 1500.0f;  // the ring highway runs on this square
    engine::Vector3 cityCenter;
    engine::Vector3 defaultPosition;  // where a first run puts the car

    std::vector<District> districts;
    std::vector<Junction> junctions;
    std::vector<Road> roads;
    std::vector<Lane> lanes;
    std::vector<SignalHead> signals;
    std::vector<Bridge> bridges;
    River river;
    std::vector<WaterVolume> waterVolumes;
    Hill hill;
    std::vector<DirtPatch> dirtPatches;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<Tree> trees;
    std::vector<Tree> countryTrees;  // beyond the ring highway, the terrain's own
    std::vector<Prop> props;
    std::vector<PropGroup> propGroups;
    std::vector<ParkedCar> parkedCars;
    std::vector<Wall> walls;
    std::vector<Ramp> ramps;
    std::vector<Waypoint> waypoints;
    std::vector<Pose> spawnSpots;
    std::vector<Star> stars;
    std::vector<Goal> goals;
    std::vector<CheckpointCourse> courses;
    std::vector<EscortRoute> escortRoutes;
    HeightGrid terrain;
    GroundMap ground;
    // The ground collider's tree, when made with the city (kept in its cache); else the terrain
    // builder makes it.
    std::shared_ptr<engine::TriangleTree> terrainTree;

    // Heights. The terrain alone, and the drivable surface: bridge decks over the terrain.
    float TerrainHeightAt(float x, float z) const { return terrain.HeightAt(x, z); }
    float HeightAt(float x, float z) const;
    GroundLayer GroundAt(float x, float z) const { return ground.At(x, z); }

    // Horizontal distance from the water's edge: negative over water.
    float WaterDistance(float x, float z) const;
    bool IsOverWater(float x, float z) const { return WaterDistance(x, z) < 0.0f; }
    // The bridge whose deck covers (x, z), or -1.
    int BridgeAt(float x, float z) const;

    // The road whose carriageway (kerb to kerb, widened by `margin`) contains (x, z), or -1.
    int RoadAt(float x, float z, float margin = 0.0f) const;
    bool IsOnRoad(float x, float z, float margin = 0.0f) const { return RoadAt(x, z, margin) >= 0; }
    // Horizontal distance from a road's centre line.
    float DistanceFromRoad(int road, float x, float z) const;

    bool InsideMap(float x, float z) const;
    // Within the ring highway's outer edge.
    bool InsideCity(float x, float z) const;
    // The district whose centre is nearest (the earlier one on a tie).
    int DistrictAt(float x, float z) const;

    // Lanes. The nearest point on any lane within `maxDistance` (invalid when none; with
    // `roadLanesOnly` connectors across junctions are skipped), lanes that pass within `radius`,
    // and a point `along` metres into a lane (clamped to it).
    LanePoint NearestLanePoint(const engine::Vector3& p, float maxDistance = 200.0f,
                               bool roadLanesOnly = false) const;
    std::vector<int> LanesNear(const engine::Vector3& p, float radius) const;
    LanePoint PointOnLane(int lane, float along) const;
    const std::vector<int>& Successors(int lane) const;

    // The suspect's network: neighbours of a waypoint, and the nearest waypoint.
    const std::vector<int>& WaypointNeighbours(int waypoint) const;
    int NearestWaypoint(const engine::Vector3& p) const;
    int NearestJunction(const engine::Vector3& p) const;
    int NearestSpawnSpot(const engine::Vector3& p) const;

    // The lookup indices; the generator calls this once the records are complete.
    void BuildIndex();

private:
    LanePoint ProjectOnLane(int lane, int segment, const engine::Vector3& p) const;

    SegmentIndex laneIndex_;
    SegmentIndex roadIndex_;
    float maxRoadHalfWidth_ = 0.0f;
    // The river segment nearest to the last water lookup: only where the next one starts looking.
    mutable size_t nearestSegment_ = 0;
};

}  // namespace city
