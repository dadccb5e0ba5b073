/*
 * Builds the missions' scene objects in code and registers them as loadable prefabs. A table pairs
 * each prefab number with a kind and an index into the city's data; Register ties a resource path
 * to each row, and loading one runs Build, which picks the builder for the kind. The builders
 * create the controller and its HUD panel first, then place goals, gates, hazards, waypoints and
 * triggers by world poses from the city. An index the city lacks gives a warning and an object
 * without those parts. PlaceOf reads the same table and data, so a call's fixed place agrees with
 * the object built for it.
 */
#include "missions/MissionPrefabs.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "missions/ArrestationMain.h"
#include "missions/Beacon.h"
#include "missions/BeaconRing.h"
#include "missions/CheckMain.h"
#include "missions/CheckStar.h"
#include "missions/CheckWarn.h"
#include "missions/ConeTouched.h"
#include "missions/DialogWidgets.h"
#include "missions/EndMission.h"
#include "missions/GoAMain.h"
#include "missions/FollowCar.h"
#include "missions/GrassTouched.h"
#include "missions/ManageMission.h"
#include "missions/MissionPanelBuilder.h"
#include "missions/ReachSpeed.h"
#include "traffic/AICarController.h"
#include "traffic/EscortCarPrefab.h"
#include "vehiclekit/BrakeZone.h"
#include "vehiclekit/WaypointsContainer.h"
#include "hud/Clignote.h"
#include "world/CityGenerator.h"
#include "world/MarkerBuilder.h"
#include "world/PlaneGeometry.h"
#include "world/PropMeshes.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using MissionType = Config::MissionType;

constexpr float goalRingRadius = 4.0f;  // m
constexpr float goalRingThickness = 0.3f;
constexpr int goalRings = 3;
constexpr float goalBandLow = 0.5f;    // m above the goal
constexpr float goalBandHigh = 6.0f;   // m above the goal
constexpr float goalRingSpeed = 2.5f;  // m/s
constexpr float gateRingRadius = 3.5f;
constexpr float goalVolumeRadius = 7.0f;  // m: the lane and the kerb beside it
constexpr float finishRingRadius = 5.0f;
constexpr float finishWidth = 12.0f;
constexpr int waypointPassRadius = 12;  // m: the route's waypoints are 60 m apart on the lanes
constexpr float escortWait = 1.5f;      // s before the escorted car sets off
constexpr float turnAngle = 30.0f;      // degrees of turn at a waypoint that need a brake zone
constexpr float turnKmh = 25.0f;       // at a corner of a junction
constexpr float bendKmh = 40.0f;       // where the road bends less
constexpr float sharpTurn = 60.0f;     // degrees
constexpr float brakeZoneLength = 40.0f;  // m before the turn
constexpr float brakeZoneWidth = 8.0f;
constexpr float coneRadius = 0.45f;   // m around a cone that counts as touching it
constexpr float grassHeight = 1.0f;   // m of the strip's volume above the ground
constexpr float speedStartAlong = 60.0f;  // m into the first highway lane

const engine::Color goalColor{0.2f, 0.6f, 1.0f, 1.0f};
const engine::Color gateColor{0.0f, 0.87f, 0.13f, 1.0f};
const engine::Color starColor{1.0f, 0.85f, 0.1f, 1.0f};
const engine::Color idleColor{0.9f, 0.9f, 0.9f, 1.0f};

// The pose is in world coordinates although the object has a parent: it is set after the parenting
// and overrides what the parent's transform would give. Without a pose the child lands at the
// world's origin, not at its parent.
GameObject* Child(const std::string& name, GameObject* parent, const Vector3& at = {},
                  float yaw = 0.0f) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return go;
}

GameObject* Child(const std::string& name, GameObject* parent, const city::Pose& pose) {
    return Child(name, parent, pose.position, pose.yaw);
}

void Draw(GameObject* go, std::shared_ptr<engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material) {
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// Appends the index to the stem: "Ring" and 0 give "Ring0".
std::string Numbered(const char* stem, std::size_t k) {
    std::string name = stem;
    name += std::to_string(k);
    return name;
}

// Looks up a row of the city data with the index checked first: a negative or too large one gives
// a warning and null, so callers have to test the result. The pointer leads into the list itself
// and is good only while that list stays alive and unchanged.
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[index];
    engine::Debug::LogWarning(std::string("MissionPrefabs: the city has no ") + what + " " +
                              std::to_string(index));
    return nullptr;
}

// A ring lying flat, centred on its object: the prop ring stands upright on its origin.
void FlatRing(GameObject* holder, float radius) {
    GameObject* ring = GameObject::Create("Ring", holder->transform());
    const engine::Quaternion flat = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // The ring's middle lies its radius plus half its thickness above its origin: 4 + 0.15 = 4.15
    // for a goal ring. Turning it by 90 degrees about x carries that point to 4.15 along z, so the
    // object is shifted by -4.15 to bring the middle back onto the holder. Without the shift the
    // ring would lie beside the goal.
    const Vector3 centre{0.0f, radius + 0.5f * goalRingThickness, 0.0f};
    ring->transform()->SetLocalPosition(-(flat * centre));
    ring->transform()->SetLocalRotation(flat);
    Draw(ring, city::PropMeshes::Ring(radius, goalRingThickness),
         city::WorldMaterials::Glow(goalColor));
}

// Triggers of the player car, on the layer no ray or camera probe meets.
void Sphere(GameObject* go, float radius, const Vector3& centre) {
    go->SetLayer(city::WorldLayers::kIgnoreRaycast);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(radius);
    trigger->SetCenter(centre);
    trigger->SetIsTrigger(true);
}

// The size is the full extent and the centre is relative to the object's origin, at ground level.
// Callers therefore pass half the height as the centre's y, or half of the box would be sunk below
// the ground.
void Box(GameObject* go, const Vector3& size, const Vector3& centre) {
    go->SetLayer(city::WorldLayers::kIgnoreRaycast);
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(size);
    trigger->SetCenter(centre);
    trigger->SetIsTrigger(true);
}

// A goal's volume, centred a little above the goal.
GameObject* Volume(GameObject* holder, float radius) {
    // The holder's world position has to be passed on, since Child would otherwise put the volume
    // at the world's origin. Being a separate object, it takes the trigger's layer without
    // changing the holder's.
    GameObject* volume = Child("Volume", holder, holder->transform()->position());
    Sphere(volume, radius, {0.0f, 1.0f, 0.0f});
    return volume;
}

}  // namespace

// The columns are prefab number, kind, city index, reached by distance, escort speed. Number and
// index are independent: 9 drives to goal 6, and 12 follows route 0. A new row must name an index
// that exists in the city's list for its kind, otherwise its object is built without a goal,
// course or route.
const std::vector<MissionPrefabs::Entry>& MissionPrefabs::Entries() {
    static const std::vector<Entry> entries = {
        {arrestPrefab, MissionType::Arrest, 0},
        {1, MissionType::GoA, 0},
        {6, MissionType::GoA, 1},
        {7, MissionType::GoA, 2},
        {9, MissionType::GoA, 6},
        {10, MissionType::GoA, 7, true},
        {11, MissionType::GoA, 8},
        {2, MissionType::Checkpoint, 0},
        {4, MissionType::Checkpoint, 1},
        {8, MissionType::Checkpoint, 2},
        {speedPrefab, MissionType::ReachSpeed, 0},
        // Each escorted car keeps below its call's cap on the player (41: 100, 42: 90 km/h).
        {12, MissionType::Escort, 0, false, 75.0f},
        {13, MissionType::Escort, 1, false, 65.0f},
        {14, MissionType::Escort, 2, false, 80.0f},
    };
    return entries;
}

// Finds the row by its number, then reads the place from the list of its kind. The origin stands
// for three cases that the caller cannot tell apart by value: the arrest, an index the city lacks
// (with a warning) and an unknown number (without one).
Vector3 MissionPrefabs::PlaceOf(int prefab, const city::CityLayout& layout) {
    for (const Entry& e : Entries()) {
        if (e.prefab != prefab) continue;
        switch (e.kind) {
            case MissionType::GoA:
                if (const city::Goal* goal = At(layout.goals, e.city, "goal"))
                    return goal->position;
                return {};
            case MissionType::Checkpoint:
                if (const auto* course = At(layout.courses, e.city, "course"))
                    return course->start.position;
                return {};
            case MissionType::Escort:
                if (const auto* route = At(layout.escortRoutes, e.city, "escort route"))
                    return route->playerStart.position;
                return {};
            case MissionType::ReachSpeed:
                return SpeedStart(layout);
            case MissionType::Arrest:
                return {};
        }
    }
    return {};
}

void MissionPrefabs::Register() {
    for (const Entry& entry : Entries()) {
        const std::string path = "mission/" + ManageMission::MissionObjectName(entry.prefab);
        // The callback keeps its own copy of the row. The layout is asked for when the prefab is
        // built, not when it is registered.
        engine::Resources::RegisterPrefab(
            path, [entry] { return Build(entry, city::CityGenerator::FreeFlight()); });
    }
}

// There is a case for each kind in the table and no default, so a value beyond them ends at the
// null below. A new kind needs a case both here and in PlaceOf.
GameObject* MissionPrefabs::Build(const Entry& entry, const city::CityLayout& layout) {
    switch (entry.kind) {
        case MissionType::Arrest:
            return Arrest();
        case MissionType::GoA:
            return Goal(layout, entry);
        case MissionType::Checkpoint:
            return Course(layout, entry.city);
        case MissionType::ReachSpeed:
            return Speed(layout);
        case MissionType::Escort:
            return Escort(layout, entry);
    }
    return nullptr;
}

// The arrest's place is the suspect, chosen among the traffic when the call is offered.
GameObject* MissionPrefabs::Arrest() {
    GameObject* root = GameObject::Create(ManageMission::MissionObjectName(arrestPrefab));
    // The controller sits on the root itself here; the other builders put theirs on a child named
    // Mission.
    auto* arrest = root->AddComponent<ArrestationMain>();
    MissionPanelBuilder::Arrest(root, *arrest);
    return root;
}

GameObject* MissionPrefabs::Goal(const city::CityLayout& layout, const Entry& entry) {
    GameObject* root = GameObject::Create("GoAMission");
    GameObject* mission = Child("Mission", root);
    auto* controller = mission->AddComponent<GoAMain>();
    // The panel belongs to the root and the controller to the Mission child, so that moving the
    // child to the goal leaves the canvas alone.
    MissionPanelBuilder::Goal(root, *controller);
    const city::Goal* g = At(layout.goals, entry.city, "goal");
    if (!g) return root;
    // The mission object is moved before the marker is added: moving it afterwards would carry the
    // marker and its rings along, away from the world poses they were given.
    mission->transform()->SetPosition(g->position);
    GameObject* marker = Child("Goal", mission, g->position);
    controller->Beacon = marker->transform();
    controller->EndWithDistance = entry.byDistance;
    auto* beacon = marker->AddComponent<Beacon>();
    // The limits are absolute heights, so the goal's own y is added: a goal at y = 2 gets a band
    // from 2.5 to 8.
    beacon->minY = g->position.y + goalBandLow;
    beacon->maxY = g->position.y + goalBandHigh;
    beacon->Speed = goalRingSpeed;
    const float band = goalBandHigh - goalBandLow;
    for (int k = 0; k < goalRings; ++k) {
        // Dividing by the number of rings, and not by one less, sets them 5.5 / 3 = 1.83 m apart,
        // at about 0.5, 2.33 and 4.17 m above the goal. The top at 6 m stays free, so the gap
        // between the last ring and the top equals the others.
        const float height = goalBandLow + band * static_cast<float>(k) / goalRings;
        GameObject* ring = Child(Numbered("Ring", k), marker, g->position + Vector3{0, height, 0});
        ring->AddComponent<BeaconRing>();
        // The mesh goes on a child of this object because it has to be tilted and shifted; the
        // object that carries BeaconRing stays upright, with its position at the ring's middle.
        FlatRing(ring, goalRingRadius);
    }
    // A goal reached by distance gets no volume and so no EndMission; its controller has
    // EndWithDistance set instead. In the table that is prefab 10.
    if (!entry.byDistance) Volume(marker, goalVolumeRadius)->AddComponent<EndMission>();
    return root;
}

GameObject* MissionPrefabs::Course(const city::CityLayout& layout, int course) {
    GameObject* root = GameObject::Create("CheckpointMission");
    GameObject* mission = Child("Mission", root);
    auto* controller = mission->AddComponent<CheckMain>();
    // The coin sits on the controller's own object and the jingle on a child, which keeps the two
    // sounds apart. The jingle alone is handed over through a field.
    DialogWidgets::Sound(mission, engine::AudioClipSynth::Coin());
    controller->audioStar = DialogWidgets::Sound(Child("StarSound", mission),
                                                 engine::AudioClipSynth::Jingle());
    MissionPanelBuilder::Course(root, *controller);
    const city::CheckpointCourse* c = At(layout.courses, course, "course");
    // Controller, sounds and panel exist by now, so an unknown course still yields an object, but
    // one without start, gates or finish.
    if (!c) return root;
    controller->SpawnStart = Child("SpawnStart", mission, c->start)->transform();
    controller->SpawnEnd = Child("SpawnEnd", mission, c->end)->transform();
    Gates(Child("Checkpoints", mission), *c, *controller);
    Hazards(Child("Hazards", mission), *c);
    GameObject* stars = Child("Stars", mission);
    for (std::size_t k = 0; k < c->stars.size(); ++k) {
        GameObject* star = Child(Numbered("Star", k), stars, c->stars[k]);
        Draw(star, city::MarkerBuilder::StarMesh(), city::WorldMaterials::Glow(starColor));
        // The trigger is centred on the star's origin and takes its radius from the marker
        // builder, so that it follows the size of the star.
        Sphere(star, city::MarkerBuilder::kStarRadius, {});
        star->AddComponent<CheckStar>();
    }
    GameObject* finish = Child("Finish", mission, c->finish);
    Draw(finish, city::PropMeshes::Ring(finishRingRadius), city::WorldMaterials::Glow(idleColor));
    // The box covers the ring's full height, 2 * 5 = 10 m, with its centre raised by 5 so that it
    // starts at the ground. At 12 m wide it reaches 1 m beyond the ring's radius on either side.
    Box(finish, {finishWidth, 2.0f * finishRingRadius, 2.0f}, {0.0f, finishRingRadius, 0.0f});
    auto* blink = finish->AddComponent<Clignote>();
    // Armed by the last ring only: blinking from the start would let the finish count at once.
    blink->isWarning = false;
    finish->AddComponent<EndMission>();
    controller->myEndWarn = blink;
    return root;
}

// The rings, linked in driving order, each a trigger across the lane.
void MissionPrefabs::Gates(GameObject* holder, const city::CheckpointCourse& course,
                           CheckMain& controller) {
    // Trails one ring behind the loop to tie the chain in both directions. With three gates the
    // controller gets Check0, Check0 and Check1 point to each other, and so do Check1 and Check2.
    // The two ends keep their default links, and a course without gates leaves firstCheck
    // untouched.
    CheckWarn* previous = nullptr;
    for (std::size_t k = 0; k < course.gates.size(); ++k) {
        const city::CheckpointGate& g = course.gates[k];
        GameObject* gate = Child(Numbered("Check", k), holder, g.pose);
        Draw(gate, city::PropMeshes::Ring(gateRingRadius), city::WorldMaterials::Glow(gateColor));
        // The width comes from the gate's own data, not from the ring's radius, so it can match
        // the lane; the box is 7 m high from the ground up.
        Box(gate, {g.width, 2.0f * gateRingRadius, 2.0f}, {0.0f, gateRingRadius, 0.0f});
        auto* ring = gate->AddComponent<CheckWarn>();
        if (previous) {
            previous->nextCheck = ring;
            ring->previousCheck = previous;
        } else {
            controller.firstCheck = ring;
        }
        previous = ring;
    }
}

void MissionPrefabs::Hazards(GameObject* holder, const city::CheckpointCourse& course) {
    for (std::size_t k = 0; k < course.cones.size(); ++k) {
        GameObject* cone = Child(Numbered("Cone", k), holder, course.cones[k]);
        Draw(cone, city::PropMeshes::Cone(), city::WorldMaterials::Plain());
        // Raising the centre by the radius makes the sphere reach from the ground to 0.9 m. As a
        // trigger it reports a touch without stopping the car.
        Sphere(cone, coneRadius, {0.0f, coneRadius, 0.0f});
        cone->AddComponent<ConeTouched>();
    }
    for (std::size_t k = 0; k < course.grass.size(); ++k) {
        const city::GrassPatch& patch = course.grass[k];
        GameObject* grass = Child(Numbered("Grass", k), holder, patch.center, patch.yaw);
        // Mesh and trigger take the same x and z, so the area that counts as touched is the strip
        // that is seen.
        Draw(grass, city::PropMeshes::GrassStrip({patch.size.x, patch.size.z}),
             city::WorldMaterials::Plain());
        Box(grass, {patch.size.x, grassHeight, patch.size.z}, {0.0f, 0.5f * grassHeight, 0.0f});
        grass->AddComponent<GrassTouched>();
    }
}

// Takes the first lane in the layout's order that is unlimited and not a connector, so the order
// of the lanes decides the start. Without such a lane the city's default position is returned and
// yaw is not written, so a caller that passes one has to set it beforehand. A null yaw asks for
// the position alone.
Vector3 MissionPrefabs::SpeedStart(const city::CityLayout& layout, float* yaw) {
    for (const city::Lane& lane : layout.lanes) {
        if (lane.isConnector() || !lane.unlimited) continue;
        const city::LanePoint p = layout.PointOnLane(lane.id, speedStartAlong);
        if (yaw) *yaw = p.yaw();
        return p.position;
    }
    return layout.defaultPosition;
}

// The controller leaves the car where it is; the start is where the run is meant to begin.
GameObject* MissionPrefabs::Speed(const city::CityLayout& layout) {
    GameObject* root = GameObject::Create("SpeedMission");
    GameObject* mission = Child("Mission", root);
    auto* run = mission->AddComponent<ReachSpeed>();
    DialogWidgets::Sound(mission, engine::AudioClipSynth::Jingle());
    MissionPanelBuilder::Speed(root, *run);
    float yaw = 0.0f;
    // PlaceOf uses the same lookup, so the place of the call and SpawnStart agree.
    const Vector3 start = SpeedStart(layout, &yaw);
    run->SpawnStart = Child("SpawnStart", mission, start, yaw)->transform();
    return root;
}

GameObject* MissionPrefabs::Escort(const city::CityLayout& layout, const Entry& entry) {
    GameObject* root = GameObject::Create("EscortMission");
    GameObject* mission = Child("Mission", root);
    auto* escort = mission->AddComponent<FollowCar>();
    MissionPanelBuilder::Escort(root, *escort);
    const city::EscortRoute* r = At(layout.escortRoutes, entry.city, "escort route");
    // Without a route no car is built and the controller's SpawnStart and aiCar are not set here.
    if (!r) return root;
    escort->SpawnStart = Child("SpawnStart", mission, r->playerStart)->transform();
    GameObject* route = Child("Route", mission);
    auto* waypoints = route->AddComponent<WaypointsContainer>();
    // The container receives the points in the order they are driven, so the order in the city
    // data must be kept.
    for (std::size_t k = 0; k < r->waypoints.size(); ++k)
        waypoints->waypoints.emplace_back(Child(Numbered("Waypoint", k), route, r->waypoints[k])->transform());
    // The car's start goes in front of the waypoints because a turn is measured from the point
    // before it; this lets the first waypoint have a brake zone too.
    std::vector<Vector3> path{r->carStart.position};
    path.insert(path.end(), r->waypoints.begin(), r->waypoints.end());
    BrakeZones(Child("BrakeZones", mission), path);
    // One index chooses both the route and the car, so a new route needs a car under the same
    // number.
    GameObject* car = EscortCarPrefab::Build(entry.city);
    car->transform()->SetParent(mission->transform());
    // Set after the parenting and in world coordinates, so that the route's start pose is the
    // final one.
    car->transform()->SetPositionAndRotation(r->carStart.position, r->carStart.rotation());
    // The built car has to carry an AICarController on its top object: the lines below write
    // straight through this pointer.
    auto* driver = car->GetComponent<AICarController>();
    driver->waypointsContainer = waypoints;
    // The original and the current cap start out equal, 75 km/h for prefab 12. Change them
    // together, or the car would set off with a cap other than its original one.
    driver->originalMaxSpeed = entry.escortKmh;
    driver->SetCurrentMaxSpeed(entry.escortKmh);
    driver->nextWaypointPassRadius = waypointPassRadius;
    driver->waitBegin = escortWait;
    escort->aiCar = driver;
    return root;
}

// Before every point of the car's path (its start, then its waypoints) where the path turns, the
// car slows to take the turn.
void MissionPrefabs::BrakeZones(GameObject* holder, const std::vector<Vector3>& points) {
    // The first and the last point lack a leg before or after them, so they get no zone, and fewer
    // than three points give none at all. The test adds to k instead of subtracting from size(),
    // which is unsigned and would wrap round for an empty list.
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        const Vector3 in = city::PlaneGeometry::Flat(points[k] - points[k - 1]);
        const Vector3 out = city::PlaneGeometry::Flat(points[k + 1] - points[k]);
        // Points that nearly coincide give no dependable direction, and a leg of zero length has
        // none at all, so the turn there is passed over.
        if (in.magnitude() < 1.0f || out.magnitude() < 1.0f) continue;
        const float turn = Vector3::Angle(in, out);
        if (turn < turnAngle) continue;
        const Vector3 way = in.normalized();
        // The zone ends at the turning point and never reaches back beyond the point before it. On
        // a 60 m leg it is 40 m long, with its middle 20 m before the turn; on a 25 m leg it
        // covers those 25 m, with its middle at 12.5.
        const float reach = std::min(brakeZoneLength, in.magnitude());
        GameObject* zone = Child(Numbered("BrakeZone", k), holder,
                                 points[k] - way * (0.5f * reach),
                                 city::PlaneGeometry::YawOf(way));
        // The reach is the box's z, the axis that the yaw lays along the incoming leg; as x it
        // would lie across the road.
        Box(zone, {brakeZoneWidth, 4.0f, reach}, {0.0f, 2.0f, 0.0f});
        // A turn of 45 degrees gives 40 km/h and one of exactly 60 already gives 25; turns below
        // 30 were skipped above.
        zone->AddComponent<BrakeZone>()->targetSpeed = turn >= sharpTurn ? turnKmh : bendKmh;
    }
}
