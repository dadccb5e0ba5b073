/*
 * Builds the garage scene in code and returns its controller. Build lays out the room and the tyre
 * showcase, then creates the camera, which carries CamGarage; the steps after it fill that
 * controller's fields with the car root, view anchors, smoke and sounds, so they cannot run before
 * it. The builder keeps no state of its own.
 */
#include "garage/GarageStageBuilder.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "garage/CamGarage.h"
#include "garage/Rotatewh.h"
#include "garage/RotationWheel.h"
#include "garage/ViewShowcase.h"
#include "missions/DialogWidgets.h"
#include "world/CityWorldBuilder.h"
#include "world/WorldMaterials.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Gives the object a material of its own, so its colour does not affect other objects.
void Solid(GameObject* object, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color) {
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(city::WorldMaterials::VertexLitShader());
    material->SetColor(color);
    object->AddComponent<engine::MeshRenderer>(std::move(material));
}

engine::Transform* Anchor(const char* name, const Vector3& at) {
    GameObject* anchor = GameObject::Create(name);
    anchor->transform()->SetPosition(at);
    return anchor->transform();
}

}  // namespace

CamGarage* GarageStageBuilder::Build() {
    BuildRoom();
    BuildShowcase();
    CamGarage* garage = BuildCamera();
    garage->carsRoot = GameObject::Create("Cars")->transform();
    BuildAnchors(*garage);
    BuildSmoke(*garage);
    BuildSounds(*garage);
    return garage;
}

void GarageStageBuilder::BuildRoom() {
    // These settings are static and tied to no object built here, so removing the room's objects
    // does not undo them.
    engine::RenderSettings::ambientLight = {0.42f, 0.44f, 0.5f};
    engine::RenderSettings::fog = false;
    engine::RenderSettings::skyZenithColor = {0.08f, 0.1f, 0.16f};
    engine::RenderSettings::skyHorizonColor = {0.22f, 0.25f, 0.32f};
    engine::RenderSettings::skyGroundColor = {0.1f, 0.1f, 0.12f};
    city::CityWorldBuilder::Sun(nullptr);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.02f, 0.0f});
    Solid(floor, engine::MeshBuilder::Plane(60.0f, 60.0f), {0.18f, 0.19f, 0.22f, 1.0f});
    GameObject* turntable = GameObject::Create("Turntable");
    // Sits 0.01 above the floor's level, which keeps the two surfaces from coinciding and
    // flickering.
    turntable->transform()->SetPosition({0.0f, -0.01f, 0.0f});
    Solid(turntable, engine::MeshBuilder::Cylinder(3.4f, 0.02f, 48), {0.34f, 0.36f, 0.4f, 1.0f});
}

// Three of the shop's tyres on a stand, shown in the tyre view only: on the floor between the
// camera and the car's flank, rims to the camera, where the view leaves the floor bare. From the
// other views it stood behind the car with its tyres at roof height. The first tyre turns on its
// axle, the others keep in step with it.
void GarageStageBuilder::BuildShowcase() {
    GameObject* showcase = GameObject::Create("TireShowcase");
    // View 1 is the tyre view, the same number its menu button passes.
    showcase->AddComponent<ViewShowcase>()->view = 1;
    GameObject* stand = GameObject::Create("TireStand", showcase->transform());
    // The height 0.08 is half the box's 0.16, so a box centred on its origin rests on y = 0.
    stand->transform()->SetPosition({-2.5f, 0.08f, 1.6f});
    stand->transform()->SetEulerAngles({0.0f, 128.0f, 0.0f});
    Solid(stand, engine::MeshBuilder::Box({1.3f, 0.16f, 0.36f}), {0.26f, 0.27f, 0.31f, 1.0f});
    constexpr int tyres[] = {2, 4, 5};
    engine::Transform* driver = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* tyre = engine::Resources::Instantiate("tire/Tire" + std::to_string(tyres[i]),
                                                          stand->transform());
        // A prefab that yields no object just leaves its place empty, and the first tyre that does
        // load becomes the driver.
        if (!tyre) continue;
        // Not "Tire<n>": those are the tyre panel's buttons.
        tyre->SetName("ShowcaseTire" + std::to_string(i));
        // Centres at -0.4, 0 and 0.4 along the 1.3 wide stand; 0.08 + 0.24 puts them at world
        // height 0.32.
        tyre->transform()->SetLocalPosition({-0.4f + 0.4f * i, 0.24f, 0.0f});
        tyre->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        tyre->transform()->SetLocalScale(Vector3::one() * 0.16f);
        // RotationWheel goes on one tyre only; the followers are given its transform, so it has to
        // be chosen before they are set up.
        if (!driver) {
            driver = tyre->transform();
            tyre->AddComponent<RotationWheel>();
        } else {
            tyre->AddComponent<Rotatewh>()->wh = driver;
        }
    }
}

CamGarage* GarageStageBuilder::BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetFarClipPlane(200.0f);
    object->AddComponent<engine::AudioListener>();
    // The controller is added before the camera is placed, because its orbit supplies the start
    // position.
    auto* garage = object->AddComponent<CamGarage>();
    // Where the orbit starts, so the first frame already shows the car.
    object->transform()->SetPosition(garage->orbit.OrbitPosition());
    object->transform()->SetRotation(
        engine::Quaternion::LookRotation(GarageOrbit::Target - garage->orbit.OrbitPosition()));
    return garage;
}

// The tyre view looks at the front left wheel, the smoke view at the tail, the shop from high
// up in front.
void GarageStageBuilder::BuildAnchors(CamGarage& garage) {
    // Anchors come in pairs, a place to stand and a point to look at, the two vectors StepToAnchor
    // takes for its goal.
    garage.CustumView_Tire = Anchor("CustumView_Tire", {-3.3f, 0.9f, 3.3f});
    garage.CustumView_TireLook = Anchor("CustumView_TireLook", {-0.8f, 0.35f, 1.3f});
    garage.CustumView_Smoke = Anchor("CustumView_Smoke", {-2.4f, 1.3f, -5.2f});
    garage.CustumView_SmokeLook = Anchor("CustumView_SmokeLook", {0.0f, 0.4f, -1.2f});
    garage.CustumView_Buy = Anchor("CustumView_Buy", {0.0f, 3.0f, 6.5f});
    garage.CustumView_BuyLook = Anchor("CustumView_BuyLook", {0.0f, 0.6f, 0.0f});
}

void GarageStageBuilder::BuildSmoke(CamGarage& garage) {
    for (int i = 0; i < 2; ++i) {
        GameObject* object = GameObject::Create(i == 0 ? "SmokeParticles0" : "SmokeParticles1");
        // Yaw 180 points the plume towards negative z, where the tail is, and pitch -20 tips it
        // upwards.
        object->transform()->SetEulerAngles({-20.0f, 180.0f, 0.0f});
        auto* smoke = object->AddComponent<engine::ParticleSystem>();
        // The system plays from the start but emits nothing until emission is enabled, so that
        // flag alone can switch the smoke.
        smoke->SetPlayOnAwake(true);
        smoke->SetEmissionEnabled(false);
        smoke->SetRateOverTime(40.0f);
        smoke->SetStartLifetime({1.2f, 2.0f});
        smoke->SetStartSize({0.4f, 0.8f});
        smoke->SetStartSpeed({0.6f, 1.6f});
        smoke->SetShapeAngle(25.0f);
        smoke->SetSizeAtDeath(3.0f);
        smoke->SetAlphaAtDeath(0.0f);
        smoke->SetGravityModifier(-0.05f);
        // Puffs already emitted stay where they are in the world if the emitter moves.
        smoke->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
        // 40 per second living at most 2 seconds makes about 80 at once, half this limit.
        smoke->SetMaxParticles(160);
        // Seeds 31 and 32 keep the two plumes from being identical.
        smoke->SetRandomSeed(static_cast<std::uint64_t>(31 + i));
        garage.SmokeParticles[i] = smoke;
    }
}

void GarageStageBuilder::BuildSounds(CamGarage& garage) {
    GameObject* owner = garage.gameObject();
    // The sounds hang on the camera's object, and each garage field gets a source from its own
    // Sound call, even where two use the Click clip.
    garage.audioClic = DialogWidgets::Sound(owner, engine::AudioClipSynth::Click());
    garage.audioIAP = DialogWidgets::Sound(owner, engine::AudioClipSynth::Coin());
    garage.audioViewMove = DialogWidgets::Sound(owner, engine::AudioClipSynth::Click());
    // The water clip serves as the skid sound, looped so it lasts as long as it is left playing.
    engine::AudioSource* skid = DialogWidgets::Sound(owner, engine::AudioClipSynth::Water());
    skid->SetLoop(true);
    garage.audioSkidmark = skid;
    engine::AudioSource* music = DialogWidgets::Sound(owner, engine::AudioClipSynth::Music());
    music->SetLoop(true);
    garage.music = music;
}
