/*
 * Gives the player-car tests a common base: known global state, a runtime that needs no display or
 * sound device, and functions that build ground and a complete car in code. The constructor resets
 * the state that outlives a test and then sets up the runtime. A test next places ground and a
 * car, runs frames so that the components start, and reads results through the small component
 * lookups. The car is put together from child objects whose names, tags and layers matter to the
 * code under test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiModule.h"
#include "tests/support/LogCapture.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/GyroManage.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerCarLayer.h"
#include "vehicle/PlayerMove.h"
#include "vehiclekit/VehicleController.h"

// A fresh game state, a headless runtime with input, UI and silent audio on an 800 × 480 screen,
// and builders for the small scenes the player-car tests drive: one physics step per frame, so
// a test can tell one step from the next.
class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        // These settings are global and would otherwise leak from one test into the next. The
        // fixed random seed makes each run draw the same numbers.
        Config::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::AudioListener::ResetGlobals();
        engine::Random::InitState(11);
        engine::Screen::SetResolution(800, 480);
        runtime.AddModule(std::make_unique<engine::InputModule>());
        runtime.AddModule(std::make_unique<engine::UiModule>());
        engine::AudioModule::Settings silent;
        // No output device is opened, so the tests also run on machines without sound.
        silent.output = engine::AudioModule::Output::None;
        runtime.AddModule(std::make_unique<engine::AudioModule>(silent));
        // Both times have to change together. With a fixed step of 0.01 s, for instance, each 0.02
        // s frame would hold two physics steps.
        runtime.SetFrameDeltaTime(0.02f);
        engine::Time::SetFixedDeltaTime(0.02f);
        // The preset is a static member shared by all controllers, so it is set for each test and
        // not for each car.
        VehicleController::behaviourPreset = BehaviourPreset::Custom;
    }

    // A flat triangle-mesh ground, `size` metres square around the origin, on a ground layer.
    engine::GameObject* Ground(float size = 400.0f, int layer = 9) {
        auto mesh = std::make_shared<engine::CollisionMesh>();
        const float h = size / 2;
        // Half the size goes to each side: 400 gives corners at ±200. Both triangles are wound so
        // that their normals, (b − a) × (c − a), point up towards the cars.
        mesh->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(layer);
        ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
        return ground;
    }

    // The child copies its parent's layer at this moment, so the parent's layer must be set before
    // its children are made; a later change doesn't reach them. `at` is relative to the parent.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name,
                                     const engine::Vector3& at) {
        engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
        child->SetLayer(parent->layer());
        child->transform()->SetLocalPosition(at);
        return child;
    }

    // The tag also serves as the object's name. As a trigger the box reports overlaps without
    // holding the car up.
    static void Sensor(engine::GameObject* car, const std::string& tag, const engine::Vector3& at) {
        engine::GameObject* sensor = Child(car, tag, at);
        sensor->SetTag(tag);
        auto* box = sensor->AddComponent<engine::BoxCollider>();
        box->SetSize({0.4f, 0.2f, 0.4f});
        box->SetIsTrigger(true);
    }

    // A light bar with its three flares.
    static Gyrophare* LightBar(engine::GameObject* car, const std::string& name) {
        engine::GameObject* bar = Child(car, name, {0, 1.5f, 0});
        auto* gyro = bar->AddComponent<Gyrophare>();
        gyro->red = Child(bar, "Red", {-0.3f, 0, 0})->AddComponent<engine::LensFlare>();
        gyro->white = Child(bar, "White", {0, 0, 0})->AddComponent<engine::LensFlare>();
        gyro->blue = Child(bar, "Blue", {0.3f, 0, 0})->AddComponent<engine::LensFlare>();
        return gyro;
    }

    // A 1500 kg police car on four wheel colliders with the player car's components, its water
    // sensors, shadow, spray, one light bar and the siren. The controller polls the drive
    // buttons unless `polled` is false (then commands stay as written).
    engine::GameObject* PlayerCar(const engine::Vector3& at = {0, 0.3f, 0}, bool polled = true) {
        // The scope object lives until the function returns, so it covers each AddComponent below
        // and the fields set after it. Components that a test adds to the returned car fall
        // outside it.
        engine::ConstructionScope scope;
        engine::GameObject* car = engine::GameObject::Create("Player");
        car->SetTag("Player");
        // Set before the first child is made, because Child copies the layer.
        car->SetLayer(PlayerCarLayer);
        car->transform()->SetPosition(at);
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetMass(1500.0f);
        body->SetDrag(CarPhysics::driveDrag);
        body->SetAngularDrag(CarPhysics::driveAngularDrag);
        auto* shell = car->AddComponent<engine::BoxCollider>();
        // The shell spans heights 0.3 to 1.2 m above the car's origin. The roof sensor below
        // covers 1.2 to 1.4 m, just above it, and the two slip sensors 0 to 0.2 m, underneath it.
        shell->SetCenter({0, 0.75f, 0});
        shell->SetSize({1.8f, 0.9f, 4.4f});
        for (int i = 0; i < 4; ++i) {
            // The index picks side and axle: 0 is front left, 1 front right, 2 rear left and 3
            // rear right, with left at −x and front at +z.
            const float x = i % 2 == 0 ? -0.8f : 0.8f;
            const float z = i < 2 ? 1.35f : -1.35f;
            auto* wheel = Child(car, i < 2 ? "FrontWheel" : "RearWheel", {x, 0.5f, z})
                              ->AddComponent<engine::WheelCollider>();
            wheel->SetRadius(0.34f);
            wheel->SetSuspensionDistance(0.25f);
        }
        Sensor(car, "TopWater", {0, 1.3f, 0});
        Sensor(car, "SlipWaterL", {-0.8f, 0.1f, 0});
        Sensor(car, "SlipWaterR", {0.8f, 0.1f, 0});
        // Nothing here assigns the Ombre component's plane, sprays or sound, yet tests use them
        // after the first frame. Keep the names of this child and of the spray objects below as
        // they are.
        Child(car, "OmbrePlane", {0, 0, 0});
        engine::GameObject* spray = Child(car, "SlipWater", {0, 0, 0});
        spray->AddComponent<engine::AudioSource>()->SetClip(engine::AudioClipSynth::Water());
        // Emission starts switched off, so a test that finds it on knows the car turned it on.
        for (const char* side : {"WheelSlipWaterL", "WheelSlipWaterR"}) {
            Child(spray, side, {0, 0, 0})
                ->AddComponent<engine::ParticleSystem>()
                ->SetEmissionEnabled(false);
        }
        auto* controller = car->AddComponent<VehicleController>();
        controller->pollInput = polled;
        // Well below the shell's centre at 0.75 m, which makes the car harder to tip over.
        controller->centerOfMass = engine::Vector3(0, 0.35f, 0.05f);
        car->AddComponent<CarPhysics>();
        car->AddComponent<PlayerMove>();
        car->AddComponent<Ombre>();
        car->AddComponent<FlipHelper>();
        auto* gyro = car->AddComponent<GyroManage>();
        // Only the first light bar is set here.
        gyro->gyro1 = LightBar(car, "LightBar");
        engine::GameObject* siren = Child(car, "Siren", {0, 1.5f, 0});
        siren->AddComponent<engine::AudioSource>();
        gyro->audioSiren = siren->AddComponent<Siren>();
        gyro->audioSiren->a = {engine::AudioClipSynth::SirenWail(),
                               engine::AudioClipSynth::SirenYelp()};
        car->AddComponent<MyPlayerManager>();
        return car;
    }

    // This lookup and the two below pass on what GetComponent finds. Tests use the result
    // unchecked, so the car must carry the component.
    static VehicleController* Controller(engine::GameObject* car) {
        return car->GetComponent<VehicleController>();
    }
    static CarPhysics* Physics(engine::GameObject* car) { return car->GetComponent<CarPhysics>(); }
    static engine::Rigidbody* Body(engine::GameObject* car) {
        return car->GetComponent<engine::Rigidbody>();
    }

    // At 0.02 s a frame, one second is 50 frames.
    void Run(float seconds) { runtime.RunFor(seconds); }

    // Declared before the runtime, so it is built first and destroyed last and still exists while
    // the runtime shuts down.
    LogCapture log;
    engine::Runtime runtime;
};
