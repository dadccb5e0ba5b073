// Cost of the city's physics: one step with the player car and eight wheeled traffic cars among
// 500 static buildings, and batches of masked ray casts (the AI's obstacle rays, shadows, the
// traffic's ground rays).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehiclekit/VehicleController.h"

using namespace engine;

namespace {

// Blocks take layers 9, 10 and 11 in turn, counted up from here, while cars stay on 8, so a ray
// mask can pick out some of the blocks and leave the cars out.
constexpr int BuildingLayer = 9;
constexpr int CarLayer = 8;

// A 20 x 25 grid of blocks 40 m apart on a flat road mesh, with avenues between them.
void BuildCity() {
    auto road = std::make_shared<CollisionMesh>();
    // Both triangles are wound so that the cross product of their edges points up (+y), towards
    // the cars.
    road->vertices = {{-600, 0, -600}, {-600, 0, 600}, {600, 0, 600}, {600, 0, -600}};
    road->triangles = {0, 1, 2, 0, 2, 3};
    GameObject::Create("Road")->AddComponent<MeshCollider>()->SetSharedMesh(road);
    for (int i = 0; i < 500; ++i) {
        GameObject* block = GameObject::Create("Block");
        block->SetLayer(BuildingLayer + i % 3);
        // Integer division gives the row: i = 45 is column 5, row 2, at x = -180, z = -400. Blocks
        // 24 m wide at a 40 m pitch leave 16 m avenues centred on x = 0, ±40, ±80 and so on. The
        // centre at y = 6 puts a 12 m block's base on the road.
        block->transform()->SetPosition(
            {-400.0f + (i % 20) * 40.0f + 20.0f, 6.0f, -500.0f + (i / 20) * 40.0f + 20.0f});
        block->AddComponent<BoxCollider>()->SetSize({24, 12, 24});
    }
}

GameObject* WheeledCar(const std::string& name, const Vector3& at) {
    GameObject* car = GameObject::Create(name);
    car->SetLayer(CarLayer);
    car->transform()->SetPosition(at);
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1300.0f);
    body->SetDrag(0.05f);
    body->SetCenterOfMass({0, 0.35f, 0});
    auto* shell = car->AddComponent<BoxCollider>();
    shell->SetCenter({0, 0.75f, 0});
    shell->SetSize({1.8f, 0.9f, 4.2f});
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("Wheel", car->transform());
        w->SetLayer(CarLayer);
        // Indices 0 and 1 are the front pair, 2 and 3 the rear; odd ones sit on the right. At a
        // start height of 0.3 the hub is 0.8 m up, more than radius plus suspension (0.59 m), so a
        // new car first drops onto the road.
        w->transform()->SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0.5f, i < 2 ? 1.3f : -1.3f});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->SetRadius(0.34f);
        wheel->SetSuspensionDistance(0.25f);
    }
    return car;
}

// The city with every car driving in a circle in an avenue, so no body falls asleep.
struct City {
    Runtime runtime;
    VehicleController* player = nullptr;

    City() {
        Debug::SetQuiet(true);
        BuildCity();
        {
            ConstructionScope scope;
            GameObject* car = WheeledCar("Player", {0, 0.3f, -10});
            player = car->AddComponent<VehicleController>();
            player->pollInput = false;
        }
        // Written once and left alone, so the player keeps accelerating and turning for the whole
        // run unless a benchmark changes them.
        player->gasInput = 1.0f;
        player->steerInput = 0.4f;
        player->maximumBrideSpeed = 70.0f;
        for (int i = 0; i < 8; ++i) {
            // Steps of 80 m from x = -360 to 200 put each car in an avenue of its own, clear of
            // the player's at x = 0.
            GameObject* car = WheeledCar("Traffic", {-360.0f + i * 80.0f, 0.3f, 0.0f});
            for (WheelCollider* w : car->GetComponentsInChildren<WheelCollider>()) {
                // Traffic cars have no controller: steering the front wheels and driving the rear
                // ones here is all that moves them.
                const bool front = w->transform()->localPosition().z > 0;
                if (front) w->SetSteerAngle(12.0f);
                if (!front) w->SetMotorTorque(350.0f);
            }
        }
        runtime.SetFrameDeltaTime(0.02f);
        // Lets the cars land and pick up speed before a benchmark starts timing.
        runtime.RunFor(3.0);
    }
};

void BM_CityStep(benchmark::State& state) {
    City city;
    for (auto _ : state) city.runtime.Frame();
    state.SetLabel("one frame = one 0.02 s physics step, 9 driving cars, 500 buildings");
}
BENCHMARK(BM_CityStep)->Unit(benchmark::kMicrosecond);

void BM_CityStepParked(benchmark::State& state) {
    City city;
    city.player->gasInput = 0.0f;
    city.player->steerInput = 0.0f;
    city.player->brakeInput = 1.0f;
    // The traffic can only be stopped at its wheels. The sweep takes in the player's wheels too,
    // whose controller gets its own brake input above.
    for (WheelCollider* w : GameObject::FindObjectsOfType<WheelCollider>()) {
        w->SetMotorTorque(0.0f);
        w->SetBrakeTorque(2000.0f);
    }
    // The long untimed wait is for the cars to stop and fall asleep; a shorter one could leave
    // moving bodies in the measurement.
    city.runtime.RunFor(20.0);
    for (auto _ : state) city.runtime.Frame();
    state.SetLabel("the same city with every car parked and asleep");
}
BENCHMARK(BM_CityStepParked)->Unit(benchmark::kMicrosecond);

void BM_MaskedRaycasts(benchmark::State& state) {
    City city;
    // A fixed seed gives the same rays on each run, so results can be compared.
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> across(-450.0f, 450.0f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays(10000);
    for (Ray& r : rays) {
        r.origin = {across(generator), 1.2f, across(generator)};
        // The constant downward part also keeps the vector from being zero, so it can always be
        // normalised.
        r.direction = Vector3(turn(generator), -0.05f, turn(generator)).normalized();
    }
    // Bits 9 and 10 give 512 + 1024 = 1536. That admits 334 of the 500 blocks and makes the query
    // reject the 166 on layer 11.
    const int mask = (1 << BuildingLayer) | (1 << (BuildingLayer + 1));
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r.origin, r.direction, hit, 20.0f, mask,
                                     QueryTriggerInteraction::Ignore);
        }
    }
    benchmark::DoNotOptimize(hits);
    // Counts single rays, so the reported rate is rays per second and not batches of 10,000.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rays.size()));
    state.SetLabel("10,000 rays of 20 m, two of three building layers");
}
BENCHMARK(BM_MaskedRaycasts)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so another bench source linked into the same program must not use this macro.
BENCHMARK_MAIN();
