#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleInputSource.h"

// The four drive buttons, held or not as a test says.
struct HeldButtons : VehicleInputSource {
    bool gas = false, brake = false, left = false, right = false;
    bool gasHeld() const override { return gas; }
    bool brakeHeld() const override { return brake; }
    bool leftHeld() const override { return left; }
    bool rightHeld() const override { return right; }
};

// A flat world and a 1500 kg saloon on four wheel colliders, as the city's cars are built.
class CarTest : public ::testing::Test {
protected:
    void SetUp() override { VehicleController::behaviourPreset = BehaviourPreset::Custom; }
    void TearDown() override { VehicleController::behaviourPreset = BehaviourPreset::Custom; }

    // A flat triangle-mesh road, `size` metres square, centred on the origin.
    engine::GameObject* Road(float size = 4000.0f) {
        auto mesh = std::make_shared<engine::CollisionMesh>();
        const float h = size / 2;
        mesh->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        engine::GameObject* road = engine::GameObject::Create("Road");
        road->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
        return road;
    }

    VehicleController* Car(const engine::Vector3& at = {0, 0.3f, 0}, float yaw = 0.0f) {
        engine::ConstructionScope scope;
        engine::GameObject* car = engine::GameObject::Create("Player");
        car->SetTag("Player");
        car->SetLayer(8);
        car->transform()->SetPosition(at);
        car->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetMass(1500.0f);
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.5f);
        auto* shell = car->AddComponent<engine::BoxCollider>();
        shell->SetCenter({0, 0.75f, 0});
        shell->SetSize({1.8f, 0.9f, 4.4f});
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -0.8f : 0.8f;
            const float z = i < 2 ? 1.35f : -1.35f;
            engine::GameObject* w =
                engine::GameObject::Create(i < 2 ? "FrontWheel" : "RearWheel", car->transform());
            w->SetLayer(8);
            w->transform()->SetLocalPosition({x, 0.5f, z});
            auto* wheel = w->AddComponent<engine::WheelCollider>();
            wheel->SetRadius(0.34f);
            wheel->SetSuspensionDistance(0.25f);
        }
        auto* controller = car->AddComponent<VehicleController>();
        controller->pollInput = false;
        controller->centerOfMass = engine::Vector3(0, 0.35f, 0.05f);
        return controller;
    }

    // A wall across the road `z` metres ahead of the origin.
    engine::GameObject* Wall(float z, float thickness = 0.3f) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetTag("Wall");
        wall->transform()->SetPosition({0, 1.5f, z});
        wall->AddComponent<engine::BoxCollider>()->SetSize({40, 3, thickness});
        return wall;
    }
    // Angle between where the car points and where it goes, degrees; negative when the car
    // slides towards its left.
    static float Slip(VehicleController* car) {
        const engine::Vector3 local =
            car->transform()->InverseTransformDirection(car->body()->velocity());
        return std::atan2(local.x, std::fabs(local.z)) * engine::Mathf::Rad2Deg;
    }

    void Run(float seconds) { runtime.RunFor(seconds); }
    // Runs until the car's speed reaches `kmh` or `limit` seconds pass; returns the time taken.
    float TimeTo(VehicleController* car, float kmh, float limit) {
        float t = 0.0f;
        while (t < limit && car->speedKmh() < kmh) {
            runtime.Frame();
            t += runtime.frameDeltaTime();
        }
        return t;
    }

    engine::Runtime runtime;
};
