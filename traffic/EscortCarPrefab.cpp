/*
 * Assembles a drivable car in code, taking its mass and measures from a traffic style. The root
 * carries the rigid body, the body collider, the sound, the physics and the driver, while the
 * model, wheels, centre of mass and lights hang below it. SimpleCarPhysic has to be added before
 * the wheels are sorted into its lists and before AddLights, which fetches it from the car and
 * uses it without a null check.
 */
#include "traffic/EscortCarPrefab.h"

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/AICarController.h"
#include "traffic/SimpleCarPhysic.h"
#include "traffic/TrafficCarLayer.h"
#include "traffic/TrafficCarModels.h"
#include "traffic/TrafficCarPrefab.h"
#include "traffic/TrafficObstacle.h"
#include "world/WorldLayers.h"
#include "world/WorldMaterials.h"

using engine::GameObject;
using engine::Vector3;

namespace {

const engine::Color brakeRed{1.0f, 0.05f, 0.05f, 1.0f};
const engine::Color barBlue{0.15f, 0.45f, 1.0f, 1.0f};

// Gives a glowing box with no collider, so lights change neither the car's contact shape nor what
// rays hit.
GameObject* Part(const char* name, GameObject* car, const Vector3& at, const Vector3& size,
                 const engine::Color& color) {
    GameObject* part = GameObject::Create(name, car->transform());
    part->SetLayer(TrafficCarLayer);
    part->transform()->SetLocalPosition(at);
    part->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(size));
    part->AddComponent<engine::MeshRenderer>(city::WorldMaterials::Glow(color));
    return part;
}

}  // namespace

GameObject* EscortCarPrefab::Build(int style) {
    const TrafficCarStyle& s = TrafficCarModels::Style(style);
    GameObject* car = GameObject::Create("EscortCar");
    car->SetLayer(TrafficCarLayer);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(s.mass);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.5f);
    auto* shell = car->AddComponent<engine::BoxCollider>();
    // The box spans from the clearance to the roof, leaving the wheels to carry the car: height
    // 1.5 and clearance 0.2 give a centre at 0.85 and a size of 1.3.
    shell->SetCenter({0.0f, 0.5f * (s.height + s.clearance), 0.0f});
    shell->SetSize({s.width, s.height - s.clearance, s.length});
    auto* hum = car->AddComponent<engine::AudioSource>();
    hum->SetClip(engine::AudioClipSynth::EngineHum());
    hum->SetLoop(true);
    hum->SetSpatialBlend(1.0f);
    hum->SetDistances(4.0f, 60.0f);
    hum->SetVolume(0.6f);

    GameObject* model = GameObject::Create("Model", car->transform());
    model->SetLayer(TrafficCarLayer);
    TrafficCarPrefab::AddBodyModel(model, style);
    auto* physic = car->AddComponent<SimpleCarPhysic>();
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 1 go to the steered list, 2 and 3 to the driven one, so AddWheel's
        // numbering decides which axle does what.
        const TrafficCarPrefab::Wheel wheel = TrafficCarPrefab::AddWheel(model, style, i);
        (i < 2 ? physic->FrontWheels : physic->BackWheels).emplace_back(wheel.collider);
    }
    physic->EngineTorque = engineTorque;
    // Mass times deceleration times wheel radius is the torque for the whole car, shared by four
    // wheels: 1500 kg on 0.3 m wheels gives 787.5 N·m each at a brake command of 1.
    physic->brakeTorque = fullBrakeDeceleration * s.mass * s.wheelRadius / 4.0f;
    GameObject* com = GameObject::Create("CoM", car->transform());
    // A low centre of mass makes the car harder to roll over in turns. SimpleCarPhysic reads this
    // local position in its OnEnable.
    com->transform()->SetLocalPosition({0.0f, 0.3f, 0.05f});
    physic->CoM = com->transform();

    auto* driver = car->AddComponent<AICarController>();
    // The road itself, water and trigger volumes are not obstacles to steer round.
    driver->obstacleLayers =
        ~((1 << city::WorldLayers::kIgnoreRaycast) | (1 << city::WorldLayers::kWater) |
          (1 << city::WorldLayers::kGround));
    driver->allCollider = {car};
    driver->crashedSmokes = TrafficCarPrefab::AddCrashSmoke(car, style);
    AddLights(car, style, *driver);
    car->AddComponent<TrafficObstacle>();
    return car;
}

void EscortCarPrefab::AddLights(GameObject* car, int style, AICarController& driver) {
    const TrafficCarStyle& s = TrafficCarModels::Style(style);
    auto* physic = car->GetComponent<SimpleCarPhysic>();
    // One light each side of the middle, at 0.63 m for a car 1.8 m wide. The centre lies 2 cm
    // behind the tail, so most of the 5 cm depth stands clear of it.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* light = Part("BrakeLight", car, {side * 0.35f * s.width, s.beltHeight - 0.15f,
                                                     -0.5f * s.length - 0.02f},
                                 {0.3f, 0.12f, 0.05f}, brakeRed);
        // Starts dark; SimpleCarPhysic switches it through the list it joins on the next line.
        light->SetActive(false);
        physic->brakeLigths.emplace_back(light);
    }
    driver.Gyrophare =
        Part("Gyrophare", car, {0.0f, s.height + 0.08f, s.cabinShift}, {0.9f, 0.14f, 0.25f},
             barBlue);
}
