/*
 * Builds the backdrop of the menu scene from coloured boxes and loaded car models. Build sets the
 * render settings and then runs the Add methods; none of them uses what another made, so their
 * order is free. Block makes one box under a parent and Paint gives it a material. Parts meant to
 * move sit under a transform of their own, which is handed to a component on the figure they
 * belong to.
 */
#include "garage/MenuDecor.h"

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "garage/DetailShow.h"
#include "garage/ManAnimMenu.h"
#include "garage/RotateHeliMenu.h"
#include "garage/RotateYMenu.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Makes a new material on every call, so recolouring one block later leaves the others as they
// are.
std::shared_ptr<engine::Material> Paint(const Color& color) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    material->SetColor(color);
    return material;
}

// The position counts from the parent, so a figure's boxes move and turn with its root object.
GameObject* Block(const char* name, engine::Transform* parent, const Vector3& at,
                  const Vector3& size, const Color& color) {
    GameObject* block = GameObject::Create(name, parent);
    block->transform()->SetLocalPosition(at);
    block->AddComponent<engine::MeshFilter>(engine::MeshBuilder::Box(size));
    block->AddComponent<engine::MeshRenderer>(Paint(color));
    return block;
}

}  // namespace

void MenuDecor::Build() {
    // The reset has to come first: after the colours it would undo them.
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientLight = {0.35f, 0.38f, 0.48f};
    engine::RenderSettings::skyZenithColor = {0.05f, 0.08f, 0.2f};
    engine::RenderSettings::skyHorizonColor = {0.25f, 0.3f, 0.5f};
    AddCamera();
    AddStage();
    AddCars();
    AddPoliceman();
    AddHelicopter();
}

void MenuDecor::AddCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // From 8.5 in front of the stage and 2.4 up, a tilt of 10 degrees lowers the line of sight by
    // about 1.5, so it crosses the middle of the stage roughly 0.9 above the floor.
    camera->transform()->SetPosition({0.0f, 2.4f, -8.5f});
    camera->transform()->SetEulerAngles({10.0f, 0.0f, 0.0f});
    camera->AddComponent<engine::Camera>()->SetFarClipPlane(200.0f);
    camera->AddComponent<engine::AudioListener>();
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({45.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
}

// The two spot lamps over the stage go on a light menu.
void MenuDecor::AddStage() {
    GameObject* stage = GameObject::Create("Stage");
    // Half of the 0.1 thickness above a centre at -0.05 puts the floor's top at height 0, where
    // the policeman's feet stand too.
    Block("Floor", stage->transform(), {0.0f, -0.05f, 0.0f}, {40.0f, 0.1f, 40.0f},
          Color(0.16f, 0.17f, 0.2f, 1.0f));
    Block("Turntable", stage->transform(), {0.0f, 0.0f, 0.0f}, {9.0f, 0.08f, 3.6f},
          Color(0.3f, 0.32f, 0.38f, 1.0f));
    auto* detail = stage->AddComponent<DetailShow>();
    // The lamps are plain coloured boxes without a Light component; DetailShow gets them through
    // its objects list.
    for (const float x : {-4.0f, 4.0f}) {
        detail->objects.emplace_back(Block("Lamp", stage->transform(), {x, 4.0f, 1.5f},
                                           {0.4f, 0.4f, 0.4f}, Color(1.0f, 0.95f, 0.7f, 1.0f)));
    }
}

void MenuDecor::AddCars() {
    // This is a separate object from the "Turntable" box of AddStage, which is not among its
    // children and does not turn with it.
    GameObject* turntable = GameObject::Create("CarTurntable");
    auto* rotate = turntable->AddComponent<RotateYMenu>();
    // Slots and positions run in step: Car1 stands in the middle, Car2 on the left at -3.6 and
    // Car3 on the right at 3.6.
    engine::Ref<engine::Transform>* slots[] = {&rotate->Car1, &rotate->Car2, &rotate->Car3};
    const float xs[] = {0.0f, -3.6f, 3.6f};
    for (int i = 0; i < 3; ++i) {
        GameObject* car = engine::Resources::Instantiate("carModel/Car" + std::to_string(i + 1));
        // A model that can't be loaded leaves its slot empty and the other cars keep their places.
        if (!car) continue;
        car->transform()->SetParent(turntable->transform(), false);
        // The turntable's top is at 0.04, so 0.05 keeps the cars just clear of it.
        car->transform()->SetLocalPosition({xs[i], 0.05f, 0.0f});
        // The cars fan out by 30 degrees: 150, 180 and 210.
        car->transform()->SetLocalEulerAngles({0.0f, 150.0f + 30.0f * static_cast<float>(i), 0.0f});
        *slots[i] = car->transform();
    }
}

void MenuDecor::AddPoliceman() {
    const Color uniform(0.1f, 0.14f, 0.3f, 1.0f);
    GameObject* man = GameObject::Create("Policeman");
    man->transform()->SetPosition({-4.6f, 0.0f, -1.6f});
    man->transform()->SetEulerAngles({0.0f, 20.0f, 0.0f});
    // The legs reach from 0 to 0.9 and the body starts at 0.875, so no gap shows between them.
    Block("Legs", man->transform(), {0.0f, 0.45f, 0.0f}, {0.4f, 0.9f, 0.25f}, uniform);
    Block("Body", man->transform(), {0.0f, 1.2f, 0.0f}, {0.55f, 0.65f, 0.3f}, uniform);
    Block("Head", man->transform(), {0.0f, 1.72f, 0.0f}, {0.28f, 0.3f, 0.28f},
          Color(0.9f, 0.72f, 0.6f, 1.0f));
    // An empty pivot at the top of the arm: the 0.6 long box hangs 0.3 below it, so turning the
    // shoulder swings the arm from its upper end and not about its middle.
    GameObject* shoulder = GameObject::Create("Shoulder", man->transform());
    shoulder->transform()->SetLocalPosition({0.34f, 1.48f, 0.0f});
    Block("Arm", shoulder->transform(), {0.0f, -0.3f, 0.0f}, {0.14f, 0.6f, 0.14f}, uniform);
    man->AddComponent<ManAnimMenu>()->arm = shoulder->transform();
}

void MenuDecor::AddHelicopter() {
    const Color body(0.92f, 0.92f, 0.95f, 1.0f);
    const Color blade(0.15f, 0.15f, 0.15f, 1.0f);
    GameObject* heli = GameObject::Create("Helicopter");
    heli->transform()->SetPosition({5.5f, 5.0f, 9.0f});
    heli->transform()->SetEulerAngles({0.0f, -60.0f, 0.0f});
    Block("Cabin", heli->transform(), {0.0f, 0.0f, 0.0f}, {1.4f, 1.1f, 2.4f}, body);
    // The tail runs from -3.4 to -1.0 and so reaches 0.2 into the cabin, whose back is at -1.2.
    Block("Tail", heli->transform(), {0.0f, 0.2f, -2.2f}, {0.3f, 0.3f, 2.4f}, body);
    GameObject* mainRotor = GameObject::Create("MainRotor", heli->transform());
    mainRotor->transform()->SetLocalPosition({0.0f, 0.7f, 0.0f});
    // Centred on the rotor's own origin, the blade reaches 2.5 to both sides and turns in place.
    Block("Blade", mainRotor->transform(), {}, {0.2f, 0.04f, 5.0f}, blade);
    GameObject* tailRotor = GameObject::Create("TailRotor", heli->transform());
    tailRotor->transform()->SetLocalPosition({0.2f, 0.3f, -3.3f});
    tailRotor->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // spins about -z: sideways
    // The thin side lies along the rotor's z, which the quarter turn above points across the tail,
    // so the blade stands flat beside it.
    Block("Blade", tailRotor->transform(), {}, {0.12f, 1.0f, 0.04f}, blade);
    auto* rotors = heli->AddComponent<RotateHeliMenu>();
    rotors->transform1 = mainRotor->transform();
    rotors->transform2 = tailRotor->transform();
}
