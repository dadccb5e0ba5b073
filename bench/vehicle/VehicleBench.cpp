// Cost of the player car per frame, headless: the city's car with every component of the game
// (commands, speed measurement, shadow ray, spray, flip watch, flashing lights and siren)
// against the same car without them, so only its body, wheels, vehicle controller and effects
// are left. Frames of 0.02 s, one physics step each, the car driving circles on flat ground.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/ControllerManager.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/GyroManage.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerMove.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

namespace {

void Ground() {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    mesh->vertices = {{-2000, 0, -2000}, {-2000, 0, 2000}, {2000, 0, 2000}, {2000, 0, -2000}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(9);
    ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
}

// The game's components off the car, leaving what any driven car has.
void StripGame(engine::GameObject* car) {
    engine::Object::DestroyImmediate(car->GetComponent<MyPlayerManager>());
    engine::Object::DestroyImmediate(car->GetComponent<GyroManage>());
    engine::Object::DestroyImmediate(car->GetComponent<FlipHelper>());
    engine::Object::DestroyImmediate(car->GetComponent<Ombre>());
    engine::Object::DestroyImmediate(car->GetComponent<PlayerMove>());
    engine::Object::DestroyImmediate(car->GetComponent<CarPhysics>());
}

void DriveFrames(benchmark::State& state, bool wholeCar) {
    static const bool registered = [] {
        RegisterWorldContent();
        RegisterVehicleContent();
        return true;
    }();
    (void)registered;
    engine::Debug::SetQuiet(true);
    Config::Reset();
    engine::Runtime runtime;
    runtime.SetFrameDeltaTime(0.02f);
    engine::Time::SetFixedDeltaTime(0.02f);
    Ground();
    auto* buttons =
        engine::GameObject::Create("ControllerManager")->AddComponent<ControllerManager>();
    engine::GameObject* car =
        engine::Resources::Instantiate("car/Car1", {0, 0.2f, 0}, engine::Quaternion::identity());
    runtime.Frame();
    if (wholeCar) {
        Config::Step = Config::stepInGameButNotReady;
        car->GetComponent<GyroManage>()->SetForceGyro(true);
    } else {
        StripGame(car);
    }
    buttons->GasButtonDown();
    buttons->RightTurnButtonDown();
    runtime.RunFrames(200);
    for (auto _ : state) runtime.Frame();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlayerCarFrame(benchmark::State& state) {
    DriveFrames(state, true);
}
void BM_ControllerOnlyFrame(benchmark::State& state) {
    DriveFrames(state, false);
}

}  // namespace

BENCHMARK(BM_PlayerCarFrame);
BENCHMARK(BM_ControllerOnlyFrame);
BENCHMARK_MAIN();
