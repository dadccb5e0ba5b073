/*
 * Creates scene objects for the layout's named places and records them in the city world for other
 * code to use. Each kind gets a container under the given parent, with children named by id or by
 * position in their list. Those names and the order of the recorded lists are what ties an object
 * to its layout entry. Building twice into the same world would append to several of these lists,
 * so it is meant to run once per world.
 */
#include "world/MarkerBuilder.h"

#include <cmath>
#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/MeshBatch.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

namespace city {

namespace {

// Sets the pose after parenting, so the layout's coordinates are applied to an object already in
// its place in the hierarchy.
engine::GameObject* Place(const std::string& name, engine::Transform* parent, const Pose& pose) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPositionAndRotation(pose.position, pose.rotation());
    return go;
}

engine::GameObject* Place(const std::string& name, engine::Transform* parent,
                          const engine::Vector3& at) {
    // Places that have only a position get a yaw of 0.
    return Place(name, parent, Pose{at, 0.0f});
}

}  // namespace

// Builds the star from ten rim points, 36 degrees apart, that alternate between the full radius
// and 0.45 of it. Each rim edge is joined to a raised middle point on the front and on the back,
// making 20 triangles. At the default radius of 1.2 the inner corners lie at 0.54 and the middle
// points 0.18 from the star's plane.
std::shared_ptr<engine::Mesh> MarkerBuilder::StarMesh(float radius) {
    MeshBatch batch;
    const engine::Color white = engine::Color::white();
    const float depth = 0.15f * radius;
    for (int k = 0; k < 10; ++k) {
        const float a0 = engine::Mathf::PI * k / 5.0f, a1 = engine::Mathf::PI * (k + 1) / 5.0f;
        const float r0 = k % 2 == 0 ? radius : 0.45f * radius,
                    r1 = k % 2 == 0 ? 0.45f * radius : radius;
        // Sine goes to x and cosine to y, so k = 0 puts the first tip straight up.
        const engine::Vector3 p0{r0 * std::sin(a0), r0 * std::cos(a0), 0.0f};
        const engine::Vector3 p1{r1 * std::sin(a1), r1 * std::cos(a1), 0.0f};
        for (float side : {-1.0f, 1.0f}) {
            const engine::Vector3 tip{0.0f, 0.0f, side * depth};
            batch.Triangle(tip, p0, p1, {0.0f, 0.0f, side}, white);
        }
    }
    return batch.Build("Star");
}

void MarkerBuilder::Stars(engine::Transform* parent) {
    world_.mainStars = engine::GameObject::Create("MainStars", parent);
    // One mesh and one material serve all the stars, so a change to either shows on every star.
    const auto mesh = StarMesh();
    const auto material = WorldMaterials::Glow({1.0f, 0.85f, 0.1f});
    for (const Star& s : layout_.stars) {
        engine::GameObject* go =
            Place("Star" + std::to_string(s.id), world_.mainStars->transform(), s.position);
        go->SetLayer(WorldLayers::kIgnoreRaycast);
        go->AddComponent<engine::MeshFilter>(mesh);
        go->AddComponent<engine::MeshRenderer>(material);
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        // The trigger reaches 2.5 m while the mesh is only 1.2 m to its tips, so a star reacts
        // before anything touches its visible shape.
        trigger->SetRadius(kStarRadius);
        trigger->SetIsTrigger(true);
        // Added in layout order, so the index here matches layout_.stars even where a star's id
        // differs from it.
        world_.stars.push_back(go);
    }
}

void MarkerBuilder::SpawnSpots(engine::Transform* parent) {
    world_.spawnSpots = engine::GameObject::Create("SpawnSpots", parent);
    for (size_t i = 0; i < layout_.spawnSpots.size(); ++i) {
        world_.spawnSpotObjects.push_back(Place("SpawnSpot" + std::to_string(i),
                                                world_.spawnSpots->transform(),
                                                layout_.spawnSpots[i]));
    }
}

void MarkerBuilder::Waypoints(engine::Transform* parent) {
    world_.waypointNetwork = engine::GameObject::Create("ArrestAllContainers", parent);
    // Sized up front because districts list their waypoints in any order and each is stored under
    // its own index. A waypoint that no district lists stays null, so readers must allow for that.
    world_.waypointObjects.assign(layout_.waypoints.size(), nullptr);
    for (const District& d : layout_.districts) {
        engine::GameObject* zone = engine::GameObject::Create("District" + std::to_string(d.id),
                                                              world_.waypointNetwork->transform());
        // Zones and centres are pushed together, so the same index in both lists means the same
        // district.
        world_.districtObjects.push_back(zone);
        world_.districtCenters.push_back(Place("Center", zone->transform(), d.center));
        for (int w : d.waypoints) {
            world_.waypointObjects[w] = Place("Waypoint" + std::to_string(w), zone->transform(),
                                              layout_.waypoints[w].position);
        }
    }
}

void MarkerBuilder::Goals(engine::Transform* parent) {
    world_.goals = engine::GameObject::Create("Goals", parent);
    // Goals are not kept in a list of their own; they are reached as children of the container, by
    // name.
    for (const Goal& g : layout_.goals)
        Place("Goal" + std::to_string(g.id), world_.goals->transform(), g.position);
}

void MarkerBuilder::Courses(engine::Transform* parent) {
    world_.courses = engine::GameObject::Create("Courses", parent);
    // Gates, cones and grass patches are numbered from 0 within each course, so their names repeat
    // between courses and are only unique under their own course object.
    for (const CheckpointCourse& c : layout_.courses) {
        engine::Transform* course =
            engine::GameObject::Create("Course" + std::to_string(c.id), world_.courses->transform())
                ->transform();
        Place("Start", course, c.start);
        for (size_t g = 0; g < c.gates.size(); ++g)
            Place("Gate" + std::to_string(g), course, c.gates[g].pose);
        for (size_t k = 0; k < c.cones.size(); ++k)
            Place("Cone" + std::to_string(k), course, c.cones[k]);
        for (size_t k = 0; k < c.grass.size(); ++k) {
            // Only the patch's centre and yaw are carried over; its other data has to be read from
            // the layout.
            Place("Grass" + std::to_string(k), course, Pose{c.grass[k].center, c.grass[k].yaw});
        }
        Place("Finish", course, c.finish);
        Place("End", course, c.end);
    }
}

void MarkerBuilder::EscortRoutes(engine::Transform* parent) {
    world_.escortRoutes = engine::GameObject::Create("EscortRoutes", parent);
    for (const EscortRoute& r : layout_.escortRoutes) {
        engine::Transform* route = engine::GameObject::Create("Route" + std::to_string(r.id),
                                                              world_.escortRoutes->transform())
                                       ->transform();
        Place("CarStart", route, r.carStart);
        Place("PlayerStart", route, r.playerStart);
        // Route points get their own container, which keeps them apart from the two start poses,
        // so its children are just the points in driving order.
        engine::Transform* points = engine::GameObject::Create("Waypoints", route)->transform();
        for (size_t k = 0; k < r.waypoints.size(); ++k)
            Place("Waypoint" + std::to_string(k), points, r.waypoints[k]);
    }
}

void MarkerBuilder::Build(engine::Transform* parent) {
    Stars(parent);
    SpawnSpots(parent);
    Waypoints(parent);
    Goals(parent);
    Courses(parent);
    EscortRoutes(parent);
    // Both objects sit directly under the parent. The traffic container is left empty here.
    world_.cityCenter = Place("CityCenter", parent, layout_.cityCenter);
    world_.trafficCars = engine::GameObject::Create("TrafficCarsContainer", parent);
}

}  // namespace city
