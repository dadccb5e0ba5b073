/*
 * Assembles the player's car in code: it starts from the city model of design n and adds physics,
 * wheels, water sensors, shadow, spray, lights, siren and the gameplay components. Each Add step
 * works on the same CarParts, whose root is the finished car, and tuning values come from the
 * car's design. Parts are tied together partly by pointer and partly by child name, so the names
 * here must match the ones Ombre and AddCarComponents search for.
 */
#include "vehicle/PlayerCarPrefab.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "vehicle/CarInfoInGame.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/GyroManage.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerCarLayer.h"
#include "vehicle/PlayerMove.h"
#include "vehiclekit/VehicleController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Front pair first, then rear, left before right. AddWheels and AddController index the model's
// wheels in this same order.
constexpr const char* colliderNames[4] = {"ColliderFL", "ColliderFR", "ColliderRL", "ColliderRR"};
// Where the wheel sits at rest below the top of its suspension (m): the sag under the car's
// weight with the spring scaled to its mass.
constexpr float restDrop =
    PlayerCarPrefab::suspensionDistance - 9.81f / 4.0f / PlayerCarPrefab::springPerKg;

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at) {
    GameObject* child = GameObject::Create(name, parent->transform());
    child->transform()->SetLocalPosition(at);
    return child;
}

// A soft dark blob, opaque in the middle and gone at the edge.
std::shared_ptr<engine::Texture2D> ShadowBlob() {
    // Drawn on first use and then shared by every car built later.
    static const std::shared_ptr<engine::Texture2D> blob = [] {
        constexpr int size = 64;
        auto texture = std::make_shared<engine::Texture2D>(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Pixel centres are mapped to -1..1, so the blob is symmetrical: column 0 gives
                // about -0.98 and column 63 about 0.98.
                const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
                // A rounded rectangle, so the shadow follows a car's outline.
                const float d =
                    std::pow(std::pow(std::fabs(dx), 4.0f) + std::pow(std::fabs(dy), 4.0f), 0.25f);
                // Fully opaque up to d = 0.75, then falling to nothing at d = 1; d = 0.9 gives
                // 0.4. The texture stays white because the material's colour supplies the black.
                texture->SetPixel(x, y, Color(1, 1, 1, engine::Mathf::Clamp01((1.0f - d) * 4.0f)));
            }
        }
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
        texture->Apply();
        return texture;
    }();
    return blob;
}

// Common setup for tyre smoke and water spray. Lifetime and size vary between 60 and 100 percent
// of the given values, so a life of 1.6 means 0.96 to 1.6 s.
engine::ParticleSystem* Particles(GameObject* object, const Color& a, const Color& b, float rate,
                                  float life, float size) {
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(true);
    // The system plays from the start but emits nothing, so switching emission on is enough to
    // make it show.
    particles->SetEmissionEnabled(false);
    particles->SetRateOverTime(rate);
    particles->SetStartLifetime({0.6f * life, life});
    particles->SetStartSize({0.6f * size, size});
    particles->SetStartColorRandomBetween(a, b);
    particles->SetSizeAtDeath(2.5f);
    particles->SetAlphaAtDeath(0.0f);
    // Particles stay where they were released and trail behind the car instead of moving along
    // with it.
    particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    particles->SetMaxParticles(200);
    return particles;
}

// Each sound is synthesized once and shared between cars; 0 is the wail, any other number the
// yelp.
std::shared_ptr<engine::AudioClip> SirenClip(int which) {
    static const auto wail = engine::AudioClipSynth::SirenWail();
    static const auto yelp = engine::AudioClipSynth::SirenYelp();
    return which == 0 ? wail : yelp;
}

}  // namespace

// The order matters. AddCarComponents looks up the light bars' Gyrophare components and the
// "Siren" child that AddLights creates, and Ombre finds the shadow and spray by name when it
// wakes. The layer is set last so that it reaches every child added on the way.
GameObject* PlayerCarPrefab::Build(int n) {
    const city::CarParts parts = city::CarModels::Build(n);
    const PlayerCarTuning tuning = PlayerCarTuning::For(*parts.design);
    parts.root->SetTag("Player");
    AddBody(parts, tuning);
    AddWaterSensors(parts);
    AddShadowAndSpray(parts);
    AddLights(parts);
    AddController(parts, tuning);
    AddCarComponents(parts);
    SetLayerDeep(parts.root, PlayerCarLayer);
    return parts.root;
}

void PlayerCarPrefab::AddBody(const city::CarParts& parts, const PlayerCarTuning& tuning) {
    auto* body = parts.root->AddComponent<engine::Rigidbody>();
    body->SetMass(tuning.mass);
    body->SetDrag(CarPhysics::driveDrag);
    body->SetAngularDrag(CarPhysics::driveAngularDrag);
    auto* shell = parts.root->AddComponent<engine::BoxCollider>();
    shell->SetCenter(parts.bodyCenter);
    shell->SetSize(parts.bodySize);
    // Scraping along a wall should slow the car, not catch it.
    shell->SetFriction(0.2f);
}

// Adds one wheel collider and one smoke puff per wheel. Colliders are returned and the puffs
// written to smoke, both in the order of colliderNames, so the caller can pair them by index.
std::array<engine::WheelCollider*, 4> PlayerCarPrefab::AddWheels(
    const city::CarParts& parts, const PlayerCarTuning& tuning,
    std::array<engine::ParticleSystem*, 4>& smoke) {
    std::array<engine::WheelCollider*, 4> colliders{};
    const city::CarDesign& design = *parts.design;
    const float r = design.wheelRadius;
    for (int i = 0; i < 4; ++i) {
        const Vector3 model = parts.wheels[i]->localPosition();
        // The holder marks the top of the suspension. Raised by the radius plus the resting drop,
        // it lets the wheel's centre settle one radius above the car's base, so the tyre just
        // meets the ground there.
        GameObject* holder = Child(parts.root, colliderNames[i], {model.x, r + restDrop, model.z});
        auto* wheel = holder->AddComponent<engine::WheelCollider>();
        wheel->SetRadius(r);
        wheel->SetSuspensionDistance(suspensionDistance);
        // Spring and damper grow with the mass, so a heavy car sags as far as a light one and
        // restDrop holds for both.
        wheel->SetSuspensionSpring({springPerKg * tuning.mass, damperPerKg * tuning.mass});
        colliders[i] = wheel;
        // Skipping the eight letters of "Collider" leaves the wheel's suffix, so "ColliderFL"
        // gives "SmokeFL".
        GameObject* puff = Child(parts.root, "Smoke" + std::string(colliderNames[i] + 8),
                                 {model.x, 0.1f, model.z});
        smoke[i] = Particles(puff, Color(0.85f, 0.85f, 0.85f, 0.6f), Color(1, 1, 1, 0.4f), 35.0f,
                             1.6f, 0.9f);
        smoke[i]->SetStartSpeed({0.2f, 1.0f});
        smoke[i]->SetShape(engine::ParticleSystemShape::Sphere);
        smoke[i]->SetShapeRadius(0.2f);
    }
    return colliders;
}

// Builds the wheels first, because the controller's wheel list joins each collider with its
// visible wheel and its smoke. The last field of an entry is true for the first two, the front
// wheels.
VehicleController* PlayerCarPrefab::AddController(const city::CarParts& parts,
                                                  const PlayerCarTuning& tuning) {
    std::array<engine::ParticleSystem*, 4> smoke{};
    const std::array<engine::WheelCollider*, 4> colliders = AddWheels(parts, tuning, smoke);
    auto* controller = parts.root->AddComponent<VehicleController>();
    for (int i = 0; i < 4; ++i)
        controller->wheels.push_back({colliders[i], parts.wheels[i], smoke[i], i < 2});
    controller->maxspeed = tuning.maxspeed;
    controller->engineTorque = tuning.engineTorque;
    controller->brakeTorque = tuning.brakeTorque;
    controller->gearbox.finalDrive = tuning.finalDrive;
    controller->steering.lockAtRest = tuning.steerLockAtRest;
    controller->steering.lockAtSpeed = tuning.steerLockAtSpeed;
    controller->antiRollFrontHorizontal = tuning.antiRollFront;
    controller->antiRollRearHorizontal = tuning.antiRollRear;
    controller->centerOfMass = Vector3(0.0f, tuning.centerOfMassHeight, 0.05f);
    auto* crash = parts.root->AddComponent<engine::AudioSource>();
    crash->SetClip(engine::AudioClipSynth::Crash());
    crash->SetPlayOnAwake(false);
    // A blend of zero plays the crash as plain 2D sound, equally loud wherever the camera is.
    crash->SetSpatialBlend(0.0f);
    controller->crashSound = crash;
    return controller;
}

// Adds three trigger boxes, one at roof height and one along each side near the ground. Each
// child's tag equals its name, which lets a water volume tell which part of the car touched it.
void PlayerCarPrefab::AddWaterSensors(const city::CarParts& parts) {
    const city::CarDesign& design = *parts.design;
    // The side boxes reach from axle to axle: with axles at 1.4 and -1.2 a box is 2.6 m long and
    // centred at 0.1.
    const float wheelBase = design.frontAxle() - design.rearAxle();
    const float middle = 0.5f * (design.frontAxle() + design.rearAxle());
    struct Sensor {
        const char* tag;
        Vector3 at, size;
    };
    const Sensor sensors[] = {
        {"TopWater", {0.0f, design.height - 0.15f, 0.0f}, {0.6f, 0.2f, 0.8f}},
        {"SlipWaterL", {-design.track(), 0.15f, middle}, {0.3f, 0.3f, wheelBase}},
        {"SlipWaterR", {design.track(), 0.15f, middle}, {0.3f, 0.3f, wheelBase}},
    };
    for (const Sensor& s : sensors) {
        GameObject* sensor = Child(parts.root, s.tag, s.at);
        sensor->SetTag(s.tag);
        auto* box = sensor->AddComponent<engine::BoxCollider>();
        box->SetSize(s.size);
        // Triggers report contact without pushing back, so the sensors do not alter how the car
        // collides.
        box->SetIsTrigger(true);
    }
}

void PlayerCarPrefab::AddShadowAndSpray(const city::CarParts& parts) {
    const city::CarDesign& design = *parts.design;
    GameObject* shadow = Child(parts.root, "OmbrePlane", Vector3::zero());
    // A little wider and longer than the body, so the soft edge shows around the car.
    shadow->AddComponent<engine::MeshFilter>(
        engine::MeshBuilder::Plane(design.width + 0.5f, design.length + 0.6f));
    // Each car gets its own material because Ombre changes its alpha with height; only the blob
    // texture is shared.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
    material->SetName("CarShadow");
    material->SetMainTexture(ShadowBlob());
    material->SetColor(Color(0.0f, 0.0f, 0.0f, 0.9f));
    shadow->AddComponent<engine::MeshRenderer>(material);

    GameObject* spray = Child(parts.root, "SlipWater", Vector3::zero());
    auto* sound = spray->AddComponent<engine::AudioSource>();
    sound->SetClip(engine::AudioClipSynth::Water());
    // Looped because the car may stay in water for any length of time; Ombre starts and stops it.
    sound->SetLoop(true);
    sound->SetPlayOnAwake(false);
    const float back = design.rearAxle();
    // The sign places the jet and turns it outwards: left (-1) gets a yaw of 215 degrees and right
    // (+1) 145, each 35 degrees off straight back.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* jet = Child(spray, side < 0 ? "WheelSlipWaterL" : "WheelSlipWaterR",
                                {side * (0.5f * design.width + 0.1f), 0.2f, back});
        // Thrown up, back and outwards from the wheels.
        jet->transform()->SetLocalRotation(
            engine::Quaternion::Euler(-45.0f, 180.0f - side * 35.0f, 0.0f));
        auto* water =
            Particles(jet, Color(0.8f, 0.9f, 1.0f, 0.7f), Color(1, 1, 1, 0.5f), 60.0f, 0.8f, 0.5f);
        water->SetShapeAngle(20.0f);
        water->SetShapeRadius(0.3f);
        water->SetGravityModifier(1.0f);
    }
}

// Gives every light bar of the model a Gyrophare wired to its lenses, then adds the siren. The
// siren is created even when the model has no bar, since AddCarComponents expects to find it.
void PlayerCarPrefab::AddLights(const city::CarParts& parts) {
    const auto flare = [](engine::Transform* lens, const Color& color) -> engine::LensFlare* {
        // A bar may lack some lenses. The null goes into the Gyrophare, which skips absent flares.
        if (!lens) return nullptr;
        auto* f = lens->gameObject()->AddComponent<engine::LensFlare>();
        f->SetColor(color);
        return f;
    };
    // The same lens object that carries the flare also has the mesh whose material glows; absent
    // ones become null entries that Gyrophare::Light passes over.
    const auto lamp = [](engine::Transform* lens) {
        return lens ? lens->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    };
    const Color red(1.0f, 0.1f, 0.05f), white(1.0f, 1.0f, 1.0f), blue(0.15f, 0.3f, 1.0f);
    for (const city::CarLightBar& bar : parts.lightBars) {
        auto* gyro = bar.root->AddComponent<Gyrophare>();
        gyro->red = flare(bar.red, red);
        gyro->red2 = flare(bar.red2, red);
        gyro->white = flare(bar.white, white);
        gyro->white2 = flare(bar.white2, white);
        gyro->blue = flare(bar.blue, blue);
        gyro->blue2 = flare(bar.blue2, blue);
        gyro->redLamps = {lamp(bar.red), lamp(bar.red2)};
        gyro->whiteLamps = {lamp(bar.white), lamp(bar.white2)};
        gyro->blueLamps = {lamp(bar.blue), lamp(bar.blue2)};
    }
    // The siren sits at the first light bar, or at roof height in the middle of the car when there
    // is none.
    const Vector3 roof = parts.lightBars.empty()
                             ? Vector3(0, parts.design->height, 0)
                             : parts.lightBars.front().root->transform()->localPosition();
    GameObject* siren = Child(parts.root, "Siren", roof);
    auto* source = siren->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    siren->AddComponent<Siren>()->a = {SirenClip(0), SirenClip(1)};
}

// Adds the gameplay components to the root and connects GyroManage to the lights and siren. It
// must run after AddLights, which creates both.
void PlayerCarPrefab::AddCarComponents(const city::CarParts& parts) {
    GameObject* root = parts.root;
    auto* physics = root->AddComponent<CarPhysics>();
    physics->heliSplash = engine::Resources::LoadPrefab("effects/WaterSplash");
    root->AddComponent<PlayerMove>();
    root->AddComponent<Ombre>();
    root->AddComponent<FlipHelper>();
    auto* gyro = root->AddComponent<GyroManage>();
    // The first two bars are used; a reference stays empty when the model has fewer.
    if (!parts.lightBars.empty()) gyro->gyro1 = parts.lightBars[0].root->GetComponent<Gyrophare>();
    if (parts.lightBars.size() > 1)
        gyro->gyro2 = parts.lightBars[1].root->GetComponent<Gyrophare>();
    gyro->audioSiren = root->transform()->Find("Siren")->gameObject()->GetComponent<Siren>();
    auto* info = root->AddComponent<CarInfoInGame>();
    // The ID has the form PaintFile::CarNumber reads back: design number 3 becomes "car3".
    info->ID = "car" + std::to_string(parts.design->number);
    info->BodyRenderer = parts.bodyRenderer;
    info->matIndex = parts.bodyMaterialIndex;
    // Added last because its Awake looks up CarPhysics, PlayerMove and GyroManage on this same
    // object.
    root->AddComponent<MyPlayerManager>();
}

// Walks the whole tree below the object, so wheels, sensors and lights end up on the same layer as
// the root.
void PlayerCarPrefab::SetLayerDeep(GameObject* object, int layer) {
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children())
        SetLayerDeep(child->gameObject(), layer);
}
