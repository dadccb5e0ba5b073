#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "world/PlaneGeometry.h"

// The records of the city description: plain values, no behaviour, no scene objects. Every
// position is in world metres (y up, +z north, +x east); every yaw is in degrees, 0 facing +z
// and 90 facing +x, as Quaternion::Euler(0, yaw, 0) turns.
namespace city {

// Terrain splat layers, in the order the terrain stores them; the ground lookup of the player
// car reports these indices.
enum class GroundLayer { Road = 0, Grass = 1, Dirt = 2, Sand = 3 };
inline constexpr int kGroundLayerCount = 4;

enum class DistrictStyle { Downtown, Commercial, Residential, Industrial, Harbour, Hills };

enum class RoadKind { Street, Avenue, Highway };
// Highways outrank avenues, avenues outrank streets.
inline int Rank(RoadKind kind) {
    return kind == RoadKind::Highway ? 2 : (kind == RoadKind::Avenue ? 1 : 0);
}

// How a junction is controlled, and what a lane arriving at one must do.
enum class JunctionControl { GiveWay, TrafficLight };
enum class JunctionRule { Priority, GiveWay, TrafficLight };

enum class BlockUse { Buildings, Park, Parking, Riverside };

// Culling size class of a scenery object; the world builder maps it to the layers the camera
// culls at different distances.
enum class CullSize { Small, Medium, Large };

struct Pose {
    engine::Vector3 position;
    float yaw = 0.0f;

    engine::Quaternion rotation() const { return engine::Quaternion::Euler(0.0f, yaw, 0.0f); }
    engine::Vector3 forward() const { return rotation() * engine::Vector3::forward(); }
};

struct District {
    int id = 0;
    std::string name;
    DistrictStyle style = DistrictStyle::Residential;
    engine::Vector3 center;
    float zoneSize = 100.0f;  // half width, for editing views only
    engine::Color mapColor;
    std::vector<int> junctions;
    std::vector<int> waypoints;
};

struct Junction {
    int id = 0;
    engine::Vector3 position;
    int district = 0;
    JunctionControl control = JunctionControl::GiveWay;
    // Lanes stop this far from the centre; connector lanes cross the disc in between.
    float radius = 10.0f;
    std::vector<int> roads;
};

struct Road {
    int id = 0;
    RoadKind kind = RoadKind::Street;
    int from = 0;  // junction ids; "forward" lanes run from `from` to `to`
    int to = 0;
    int lanesPerDirection = 1;
    float laneWidth = 3.5f;
    float parkingWidth = 0.0f;   // per side, between the outer lane and the kerb
    float pavementWidth = 3.0f;  // per side, beyond the kerb
    bool unlimited = false;
    float speedLimit = 13.9f;  // m/s; meaningless when `unlimited`
    int bridge = -1;
    // From junction `from` to junction `to`, on the drivable surface, every few metres.
    std::vector<engine::Vector3> centerline;
    std::vector<int> forwardLanes;  // inner lane first
    std::vector<int> backwardLanes;

    // Kerb to kerb, halved.
    float halfWidth() const { return lanesPerDirection * laneWidth + parkingWidth; }
    float outerHalfWidth() const { return halfWidth() + pavementWidth; }
    // What the traffic navigation reports for the road: 1000 on roads without a limit.
    float ReportedSpeedLimit() const { return unlimited ? 1000.0f : speedLimit; }
};

// A directed lane: either along a road (road >= 0) or a connector across a junction (road -1,
// junction >= 0). The last point of a lane is the first point of each successor.
struct Lane {
    int id = 0;
    int road = -1;
    int junction = -1;
    bool forward = true;  // along the road's from -> to direction
    int index = 0;        // 0 is the lane next to the centre line
    float width = 3.5f;
    bool unlimited = false;
    float speedLimit = 13.9f;
    // For road lanes: the junction at the end and what a car must do on reaching it. Lanes of
    // one signal group get green together.
    int endJunction = -1;
    JunctionRule endRule = JunctionRule::Priority;
    int signalGroup = 0;
    // The lanes beside this one going the same way (towards the centre line, towards the
    // kerb), for lane changes; -1 where there is none.
    int innerLane = -1;
    int outerLane = -1;
    std::vector<engine::Vector3> points;
    std::vector<int> successors;
    std::vector<int> predecessors;
    float length = 0.0f;

    bool isConnector() const { return road < 0; }
    float ReportedSpeedLimit() const { return unlimited ? 1000.0f : speedLimit; }
    // Flat unit directions of travel along the first and the last segment.
    engine::Vector3 StartDirection() const {
        return PlaneGeometry::Flat(points[1] - points[0]).normalized();
    }
    engine::Vector3 EndDirection() const {
        const auto& p = points;
        return PlaneGeometry::Flat(p[p.size() - 1] - p[p.size() - 2]).normalized();
    }
};

// A traffic light at a junction, for the lanes of one road arriving there.
struct SignalHead {
    int junction = 0;
    int road = 0;
    int signalGroup = 0;
    std::vector<int> lanes;  // the lanes that stop for it
    Pose pose;               // foot of the pole beside the kerb, facing the arriving traffic
};

struct Bridge {
    int id = 0;
    int road = 0;
    // The deck: a box around `center`, turned by `yaw`; its top is `deckY`.
    engine::Vector3 center;
    engine::Vector3 size;
    float yaw = 0.0f;
    float deckY = 0.0f;
    std::vector<int> waterVolumes;  // the volumes the crossing passes over
};

struct WaterVolume {
    int id = 0;
    engine::Vector3 center;
    engine::Vector3 size;  // x across, y up, z along, before `yaw`
    float yaw = 0.0f;
};

struct River {
    std::vector<engine::Vector3> centerline;  // at the water surface
    float halfWidth = 55.0f;
    float bankWidth = 28.0f;
    float surfaceY = 37.0f;
    float bedY = 30.0f;
    // The harbour basin the river opens into: an axis-aligned rectangle (x, z).
    engine::Vector2 basinMin;
    engine::Vector2 basinMax;
};

struct Hill {
    engine::Vector3 center;  // on the surrounding ground
    float radius = 380.0f;
    float height = 24.0f;
};

struct Block {
    int id = 0;
    int district = 0;
    BlockUse use = BlockUse::Buildings;
    engine::Vector2 min;  // x, z of the footprint inside the pavements
    engine::Vector2 max;
    float groundY = 0.0f;
};

// Square to the grid, like the blocks.
struct Building {
    int block = 0;
    engine::Vector3 base;  // centre of the footprint on the ground
    engine::Vector3 size;
    CullSize cull = CullSize::Medium;
    engine::Color color;
};

struct Tree {
    engine::Vector3 base;  // foot of the trunk on the ground
    float height = 8.0f;
    float crown = 4.0f;  // width of the crown
};

struct ParkedCar {
    Pose pose;
    int style = 0;  // picks a body colour and shape for variety
};

struct Wall {
    engine::Vector3 start;  // on the ground, along the wall's base line
    engine::Vector3 end;
    float height = 2.0f;
    float thickness = 0.6f;
};

struct Ramp {
    Pose pose;  // the low edge, facing up the slope
    float length = 14.0f;
    float width = 6.0f;
    float height = 2.5f;
};

struct DirtPatch {
    engine::Vector3 center;
    float radius = 20.0f;
};

// The suspect's waypoint network: every waypoint is a junction of the road network and is
// connected to the waypoints of the junctions its roads lead to.
struct Waypoint {
    int id = 0;
    engine::Vector3 position;
    int district = 0;
    int junction = 0;
    std::vector<int> connections;
};

struct Star {
    int id = 1;  // 1..10, the number saved once the star is taken
    engine::Vector3 position;
};

struct Goal {
    int id = 0;
    std::string name;
    engine::Vector3 position;
};

struct CheckpointGate {
    Pose pose;
    float width = 8.0f;
};

struct GrassPatch {
    engine::Vector3 center;
    engine::Vector3 size;  // x across the road, z along it, before `yaw`
    float yaw = 0.0f;
};

struct CheckpointCourse {
    int id = 0;
    Pose start;
    std::vector<CheckpointGate> gates;
    std::vector<engine::Vector3> cones;
    std::vector<GrassPatch> grass;
    std::vector<engine::Vector3> stars;  // bonus stars on the way, between two gates
    Pose finish;  // the finish line after the last gate
    Pose end;     // where the car is put once the course is won
};

struct EscortRoute {
    int id = 0;
    Pose carStart;     // the escorted car
    Pose playerStart;  // behind it in the same lane
    std::vector<engine::Vector3> waypoints;
};

}  // namespace city
