/*
 * Assembles a complete traffic car in code: physics body and engine sound on the root, then two
 * alternative models, a suspect marker, crash smoke and a centre of mass as children. TrafficCar
 * is added before the models because their builders look it up to fill in its wheels and objects.
 * Wheel colliders live under the detailed model, so hiding it also takes them away, while the box
 * shell on the root serves both forms. The dimensions come from the style table, so collider,
 * wheels and meshes agree.
 */
#include "traffic/TrafficCarPrefab.h"

#include <cmath>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "traffic/ArrestAiController.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficCarLayer.h"
#include "traffic/TrafficCarModels.h"
#include "traffic/TrafficCarWheel.h"
#include "trafficsim/LaneNavigation.h"
#include "trafficsim/TrafficDriver.h"
#include "world/CarModels.h"
#include "world/WorldLayers.h"

using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Child(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent->transform());
    // Sets the layer on each child, but no tag; only the root carries "TrafficCar", which is why
    // collision checks also look at the rigidbody's object.
    go->SetLayer(TrafficCarLayer);
    return go;
}

engine::MeshRenderer* Draw(GameObject* go, std::shared_ptr<engine::Mesh> mesh,
                           std::vector<std::shared_ptr<engine::Material>> materials) {
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(std::move(materials));
    return renderer;
}

}  // namespace

void TrafficCarPrefab::AddBody(GameObject* car, int style) {
    const TrafficCarStyle& s = TrafficCarModels::Style(style);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(s.mass);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.5f);
    // Matches the light form in which TrafficCar::OnEnable starts; MakeItReal frees the body
    // later.
    body->SetIsKinematic(true);
    auto* shell = car->AddComponent<engine::BoxCollider>();
    // The box reaches from the underside to the roof, 0.28 to 1.45 m on the saloon, leaving the
    // space below to the wheels.
    shell->SetCenter({0.0f, 0.5f * (s.height + s.clearance), 0.0f});
    shell->SetSize({s.width, s.height - s.clearance, s.length});
    auto* engineSound = car->AddComponent<engine::AudioSource>();
    // One clip for the whole pool: making it costs more than a car.
    static const std::shared_ptr<engine::AudioClip> hum = engine::AudioClipSynth::EngineHum();
    engineSound->SetClip(hum);
    engineSound->SetLoop(true);
    engineSound->SetPlayOnAwake(true);
    engineSound->SetSpatialBlend(1.0f);
    engineSound->SetDistances(4.0f, 50.0f);
    engineSound->SetVolume(0.5f);
    // The spawner switches it on near the player.
    engineSound->SetEnabled(false);
}

TrafficCarPrefab::Wheel TrafficCarPrefab::AddWheel(GameObject* model, int style, int i) {
    // The index follows WheelHub's order, front pair first and left before right, and picks the
    // wheel's name as well.
    const TrafficCarStyle& s = TrafficCarModels::Style(style);
    GameObject* w = Child(city::CarModels::kWheelNames[i], model);
    const Vector3 hub = TrafficCarModels::WheelHub(style, i);
    // The collider sits suspensionTop above the hub, and the tyre below is lowered by the same
    // amount, so it is first drawn exactly at the hub. Change both together.
    w->transform()->SetLocalPosition({hub.x, hub.y + suspensionTop, hub.z});
    auto* wheel = w->AddComponent<engine::WheelCollider>();
    wheel->SetRadius(s.wheelRadius);
    wheel->SetSuspensionDistance(suspensionDistance);
    // A quarter of the car sinks `restCompression` into the spring, damped at half critical.
    const float corner = 0.25f * s.mass;
    // Stiffness grows with mass, so heavy and light cars settle equally deep: the van's 400 kg per
    // corner gets a spring 1.45 times as stiff as the saloon's 275 kg. Critical damping is 2 ×
    // sqrt(spring × mass), which makes the root below half of it.
    const float spring = corner * 9.81f / restCompression;
    wheel->SetSuspensionSpring({spring, std::sqrt(spring * corner)});
    wheel->SetMass(18.0f);
    engine::WheelFrictionCurve side = engine::WheelFrictionCurve::Sideways();
    side.stiffness = 2.0f;
    wheel->SetSidewaysFriction(side);
    GameObject* tyre = Child("Tyre", w);
    tyre->transform()->SetLocalPosition({0.0f, -suspensionTop, 0.0f});
    Draw(tyre, TrafficCarModels::TyreMesh(style), {TrafficCarModels::TyreMaterial()});
    return {wheel, tyre};
}

void TrafficCarPrefab::AddBodyModel(GameObject* model, int style) {
    Draw(Child("Body", model), TrafficCarModels::BodyMesh(style),
         {TrafficCarModels::PaintMaterial(style)});
    Draw(Child("Glass", model), TrafficCarModels::GlassMesh(style),
         {TrafficCarModels::GlassMaterial()});
}

void TrafficCarPrefab::AddRealModel(GameObject* car, int style) {
    auto* traffic = car->GetComponent<TrafficCar>();
    GameObject* real = Child("RealCar", car);
    AddBodyModel(real, style);
    for (int i = 0; i < 4; ++i) {
        const Wheel wheel = AddWheel(real, style, i);
        (i < 2 ? traffic->FrontWheels : traffic->BackWheels).emplace_back(wheel.collider);
        auto* spin = wheel.tyre->AddComponent<TrafficCarWheel>();
        spin->CorrespondingCollider = wheel.collider;
        spin->mySimpleCar = traffic;
    }
    traffic->RealCar = real;
}

void TrafficCarPrefab::AddImposterModel(GameObject* car, int style) {
    GameObject* light = Child("ImposterCar", car);
    // One object with one renderer and no colliders keeps the distant form cheap.
    Draw(light, TrafficCarModels::WholeMesh(style), TrafficCarModels::WholeMaterials(style));
    car->GetComponent<TrafficCar>()->ImposterCar = light;
}

void TrafficCarPrefab::AddBeacon(GameObject* car, int style) {
    auto* traffic = car->GetComponent<TrafficCar>();
    GameObject* beacon = Child("ArrestBeacon", car);
    // Placed from the roof height, so the marker clears a van as well as a saloon.
    // TrafficCar::Awake hides it.
    beacon->transform()->SetLocalPosition(
        {0.0f, TrafficCarModels::Style(style).height + beaconHeight, 0.0f});
    traffic->ArrestBeaconRenderer =
        Draw(beacon, TrafficCarModels::BeaconMesh(), {TrafficCarModels::BeaconMaterial()});
    traffic->ArrestBeacon = beacon;
}

engine::ParticleSystem* TrafficCarPrefab::AddCrashSmoke(GameObject* car, int style) {
    const TrafficCarStyle& s = TrafficCarModels::Style(style);
    GameObject* smoke = Child("CrashSmoke", car);
    // Puts the smoke at belt height 0.6 m behind the nose, at z = 1.65 on the saloon.
    smoke->transform()->SetLocalPosition({0.0f, s.beltHeight, 0.5f * s.length - 0.6f});
    auto* particles = smoke->AddComponent<engine::ParticleSystem>();
    particles->SetLoop(true);
    particles->SetDuration(1.0f);
    particles->SetRateOverTime(14.0f);
    // Emission stays off and the object inactive until TrafficCar::GoingCrash turns both on.
    particles->SetEmissionEnabled(false);
    particles->SetShapeAngle(15.0f);
    particles->SetStartSpeed({0.8f, 1.6f});
    particles->SetStartLifetime({1.5f, 2.5f});
    particles->SetStartSize({0.6f, 1.1f});
    particles->SetStartColorRandomBetween({0.25f, 0.25f, 0.25f, 0.7f}, {0.55f, 0.55f, 0.55f, 0.5f});
    // Negative gravity makes the smoke rise.
    particles->SetGravityModifier(-0.05f);
    particles->SetSizeAtDeath(2.2f);
    particles->SetAlphaAtDeath(0.0f);
    // Particles already released stay where they are in the world instead of moving with the car.
    particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    auto* sound = smoke->AddComponent<engine::AudioSource>();
    static const std::shared_ptr<engine::AudioClip> crash = engine::AudioClipSynth::Crash();
    sound->SetClip(crash);
    // GoingCrash plays the sound itself after activating the object.
    sound->SetPlayOnAwake(false);
    sound->SetSpatialBlend(1.0f);
    sound->SetDistances(5.0f, 60.0f);
    smoke->SetActive(false);
    return particles;
}

GameObject* TrafficCarPrefab::Build(int style) {
    const TrafficCarStyle& s = TrafficCarModels::Style(style);
    GameObject* car = GameObject::Create("TrafficCar" + s.name);
    car->SetTag("TrafficCar");
    car->SetLayer(TrafficCarLayer);
    AddBody(car, style);
    car->AddComponent<trafficsim::LaneNavigation>();
    car->AddComponent<trafficsim::TrafficDriver>();
    auto* traffic = car->AddComponent<TrafficCar>();
    traffic->CanBeArrested = s.canBeArrested;
    // The field defaults to false, and without it a hard hit by the player would not wreck the
    // car.
    traffic->carCanCrash = true;
    traffic->EngineTorque = TrafficCar::trafficTorque;
    // Full brakes stop the car at `fullBrakeDeceleration`, well beyond what the traffic plans
    // with, whatever its weight.
    traffic->brakeTorque = fullBrakeDeceleration * s.mass * s.wheelRadius / 4.0f;
    traffic->body = car->GetComponent<engine::Rigidbody>();
    AddRealModel(car, style);
    AddImposterModel(car, style);
    AddBeacon(car, style);
    traffic->crashedSmokes = AddCrashSmoke(car, style);
    GameObject* com = Child("CoM", car);
    // At 0.3 m this is far below the middle of the saloon's shell, 0.865 m, which makes the car
    // harder to roll over. TrafficCar::OnEnable passes the point to the body.
    com->transform()->SetLocalPosition({0.0f, 0.3f, 0.05f});
    traffic->CoM = com->transform();
    auto* flight = car->AddComponent<ArrestAiController>();
    // The road itself, water and trigger volumes are not obstacles to steer round.
    flight->obstacleLayers =
        ~((1 << city::WorldLayers::kIgnoreRaycast) | (1 << city::WorldLayers::kWater) |
          (1 << city::WorldLayers::kGround));
    // TrafficCar::SetArrestStatus enables it when the suspect flees, so it does not compete with
    // the traffic driver before that.
    flight->SetEnabled(false);
    return car;
}

engine::Prefab TrafficCarPrefab::Of(int style) {
    // Only the style number is captured; each run of the function builds a new car, while its
    // meshes and materials come from the shared caches.
    return engine::Prefab([style] { return Build(style); });
}
