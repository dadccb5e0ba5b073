#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "world/CityLayout.h"
#include "world/CityWorld.h"

namespace city {

// The city's named places as scene objects: the star triggers under "MainStars", the spawn
// spots, the suspect's waypoint network, the goals, courses and escort routes, "CityCenter"
// and the empty "TrafficCarsContainer". Apart from the stars these are plain positioned
// objects for the game's systems to read.
class MarkerBuilder {
public:
    static constexpr float kStarRadius = 2.5f;  // trigger radius around a star

    MarkerBuilder(const CityLayout& layout, CityWorld& world) : layout_(layout), world_(world) {}

    void Build(engine::Transform* parent);

    // A five-pointed star standing upright, `radius` to its tips.
    static std::shared_ptr<engine::Mesh> StarMesh(float radius = 1.2f);

private:
    void Stars(engine::Transform* parent);
    void SpawnSpots(engine::Transform* parent);
    void Waypoints(engine::Transform* parent);
    void Goals(engine::Transform* parent);
    void Courses(engine::Transform* parent);
    void EscortRoutes(engine::Transform* parent);

    const CityLayout& layout_;
    CityWorld& world_;
};

}  // namespace city
