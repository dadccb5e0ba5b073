#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "world/CarDesign.h"

namespace city {

// The lenses of one light bar, where the emergency lights' flares go.
struct CarLightBar {
    engine::GameObject* root = nullptr;
    engine::Transform* red = nullptr;
    engine::Transform* red2 = nullptr;
    engine::Transform* white = nullptr;
    engine::Transform* white2 = nullptr;
    engine::Transform* blue = nullptr;
    engine::Transform* blue2 = nullptr;
};

// What CarModels::Build made, for the code that turns the model into a drivable car.
struct CarParts {
    const CarDesign* design = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;  // "Body"
    engine::MeshRenderer* bodyRenderer = nullptr;
    int bodyMaterialIndex = 0;  // the painted material of the body's renderer
    // The wheel models "WheelFL", "WheelFR", "WheelRL", "WheelRR" (rear wheels last). Each is
    // scaled to the wheel's radius and holds its tyre as its first child.
    std::array<engine::Transform*, 4> wheels{};
    float wheelRadius = 0.35f;
    std::vector<CarLightBar> lightBars;  // "LightBar1", "LightBar2"
    // A box around the body in the car's space (origin on the ground, facing +z).
    engine::Vector3 bodyCenter;
    engine::Vector3 bodySize;
};

// The ten procedural police cars: visual hierarchies of body, wheels and light bars, with a
// body material the painting tool and the paint file loader can replace the texture of.
class CarModels {
public:
    static constexpr int kCount = 10;
    static constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

    // Car `n` (1..10, others give car 1 with a log line) with tyre model `tire` fitted.
    static CarParts Build(int n, engine::Transform* parent = nullptr, int tire = 0);

    static std::shared_ptr<engine::Mesh> BodyMesh(int n);
    // The painted part of the body as a collider mesh with texture coordinates, so a ray from
    // the garage camera tells the painting tool where on the texture it lands.
    static std::shared_ptr<engine::CollisionMesh> PaintableSurface(int n);
    // The car's default paint: its colours, stripes and lower body over the body's unwrap.
    static std::shared_ptr<engine::Texture2D> Livery(int n);
    // A new body material for one car, with the livery and reflection style 0.
    static std::shared_ptr<engine::Material> BodyMaterial(int n);
    // Shared by every player car, so the quality presets can switch its shader once.
    static std::shared_ptr<engine::Material> GlassMaterial();
    // The player car's cabin: the "Interior" child of every car model.
    static std::shared_ptr<engine::Mesh> InteriorMesh(int n);

    // A parked or civilian car as one mesh (body, glass, trim, lamps, then the four tyres as
    // sub-meshes) with its materials, in one of ten colours.
    static std::shared_ptr<engine::Mesh> CivilianMesh(int style);
    static std::vector<std::shared_ptr<engine::Material>> CivilianMaterials(int style);

private:
    static std::array<engine::Transform*, 4> AddWheels(const CarDesign& design,
                                                       engine::Transform* root, int tire);
    static CarLightBar AddLightBar(const CarDesign& design, engine::Transform* root, int index,
                                   float z);
    static std::shared_ptr<engine::Material> TrimMaterial();
    static std::shared_ptr<engine::Material> LampMaterial();
    static std::shared_ptr<engine::Material> CivilianGlassMaterial();
};

}  // namespace city
