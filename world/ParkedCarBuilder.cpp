/*
 * Creates one scene object per parked car in the layout, all under one root, and returns them in
 * the layout's order. The catalogue design sets the collider's size, while the mesh and materials
 * come from the car's style.
 */
#include "world/ParkedCarBuilder.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarCatalog.h"
#include "world/CarModels.h"
#include "world/WorldLayers.h"

namespace city {

std::vector<engine::GameObject*> ParkedCarBuilder::Build(const CityLayout& layout,
                                                         engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ParkedCars", parent);
    std::vector<engine::GameObject*> cars;
    for (size_t i = 0; i < layout.parkedCars.size(); ++i) {
        const ParkedCar& p = layout.parkedCars[i];
        // Design numbers start at 1 and wrap around: style 0 takes design 1, and so does style
        // kCount.
        const CarDesign& design = CarCatalog::Design(p.style % CarCatalog::kCount + 1);
        engine::GameObject* go =
            engine::GameObject::Create("ParkedCar" + std::to_string(i), root->transform());
        go->SetTag("RigidKine");
        go->SetLayer(WorldLayers::kSmall);
        go->transform()->SetPositionAndRotation(p.pose.position, p.pose.rotation());
        go->AddComponent<engine::MeshFilter>(CarModels::CivilianMesh(p.style));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
            CarModels::CivilianMaterials(p.style));
        auto* box = go->AddComponent<engine::BoxCollider>();
        // The box has to stand on the object's origin, so its centre is raised by half its height:
        // 0.75 for a design 1.5 m high.
        box->SetCenter({0.0f, 0.5f * design.height, 0.0f});
        box->SetSize({design.width, design.height, design.length});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(kMass);
        body->SetIsKinematic(true);
        cars.push_back(go);
    }
    return cars;
}

}  // namespace city
