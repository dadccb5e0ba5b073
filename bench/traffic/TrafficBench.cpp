// Cost of the city's traffic per physics step as the pool grows: 50, 200 and 1,000 pooled cars
// spread over the city's lanes, nearly all in their light model (the player stands still, so
// only the few cars around it are on wheels). The cost per car must stay flat: nothing in the
// traffic looks at every other car. Beside it, what one AI-driven car adds to a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Config.h"
#include "core/CosSinFast.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "tests/traffic/CityGround.h"
#include "traffic/AICarController.h"
#include "traffic/EscortCarPrefab.h"
#include "traffic/TrafficBuilder.h"
#include "traffic/TrafficCar.h"
#include "trafficsim/TrafficDriver.h"
#include "trafficsim/TrafficSpawner.h"
#include "vehiclekit/WaypointsContainer.h"
#include "world/CityGenerator.h"

namespace {

struct TrafficCity {
    engine::Runtime runtime;
    trafficsim::TrafficSpawner* spawner = nullptr;

    explicit TrafficCity(int cars) {
        engine::Debug::SetQuiet(true);
        Config::Reset();
        CosSinFast::InitTab();
        engine::Random::InitState(1);
        runtime.SetFrameDeltaTime(0.02f);
        const city::CityLayout& layout = city::CityGenerator::FreeFlight();
        {
            engine::ConstructionScope scope;
            BuildCityGround(layout);
            spawner = TrafficBuilder::Build(layout, nullptr, cars, cars);
            // Room for the whole pool: the city's lanes within 1.4 km of the middle.
            spawner->maxDistance = 1400.0f;
            spawner->hiddenDistance = 0.0f;
            spawner->transform()->SetPosition(layout.cityCenter);
        }
        runtime.RunFor(5.0);
    }

    int lightCars() const {
        int light = 0;
        for (const auto& d : spawner->pool())
            light += d && !d->parked() && d->GetComponent<TrafficCar>()->superSimplePhysics ? 1 : 0;
        return light;
    }
};

// One frame of 0.02 s: one physics step with every car's driver, car model and body, and the
// spawner's share of checks.
void BM_TrafficStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    TrafficCity city(cars);
    for (auto _ : state) city.runtime.Frame();
    state.counters["cars"] = static_cast<double>(city.spawner->activeCount());
    state.counters["light"] = city.lightCars();
    state.counters["per_car_us"] = benchmark::Counter(
        static_cast<double>(cars),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_TrafficStep)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The light model alone: the car's own physics-step update of every light car, without the
// driver, the spawner and the physics module (its ground ray every 0.15 s included).
void BM_LightModelUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TrafficCity city(count);
    std::vector<TrafficCar*> cars;
    for (const auto& d : city.spawner->pool()) {
        if (!d || d->parked()) continue;
        if (auto* car = d->GetComponent<TrafficCar>(); car->superSimplePhysics) cars.push_back(car);
    }
    for (auto _ : state) {
        for (TrafficCar* car : cars) car->FixedUpdate();
    }
    state.counters["per_car_us"] = benchmark::Counter(
        static_cast<double>(cars.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_LightModelUpdate)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame of the default traffic (8 cars) and one AI-driven car beside it: none, the fleeing
// suspect (a pooled car in `Run` under its driver) or the escorted car on its route. The two
// drivers' costs are the differences to the first.
enum class Driven { None, Suspect, Escort };

void BM_DrivenCarStep(benchmark::State& state) {
    const Driven driven = static_cast<Driven>(state.range(0));
    TrafficCity city(8);
    Config::Step = Config::stepInGame;
    const city::CityLayout& layout = city::CityGenerator::FreeFlight();
    if (driven == Driven::Suspect) {
        for (const auto& d : city.spawner->pool()) {
            if (!d || d->parked()) continue;
            TrafficCar* car = d->GetComponent<TrafficCar>();
            car->SetArrestStatus(Config::ArrestStatusType::Wait);
            car->SetArrestStatus(Config::ArrestStatusType::Run);
            break;
        }
    } else if (driven == Driven::Escort) {
        engine::ConstructionScope scope;
        const city::EscortRoute& r = layout.escortRoutes.front();
        engine::GameObject* route = engine::GameObject::Create("Route");
        auto* waypoints = route->AddComponent<WaypointsContainer>();
        for (const engine::Vector3& w : r.waypoints) {
            engine::GameObject* point = engine::GameObject::Create("Waypoint", route->transform());
            point->transform()->SetPosition(w);
            waypoints->waypoints.emplace_back(point->transform());
        }
        engine::GameObject* car = EscortCarPrefab::Build(0);
        car->transform()->SetPositionAndRotation(r.carStart.position, r.carStart.rotation());
        car->GetComponent<AICarController>()->waypointsContainer = waypoints;
    }
    city.runtime.RunFor(2.0);
    for (auto _ : state) city.runtime.Frame();
    static const char* names[] = {"8 traffic cars", "and the suspect", "and the escorted car"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_DrivenCarStep)
    ->Arg(static_cast<int>(Driven::None))
    ->Arg(static_cast<int>(Driven::Suspect))
    ->Arg(static_cast<int>(Driven::Escort))
    ->Unit(benchmark::kMicrosecond);

// What the city's scene pays once when it loads: the lane graph from the city's lanes (with
// the crossing paths of every junction) and the default pool of cars.
void BM_BuildTraffic(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    const city::CityLayout& layout = city::CityGenerator::FreeFlight();
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::ConstructionScope scope;
        benchmark::DoNotOptimize(TrafficBuilder::Build(layout, nullptr));
    }
    state.SetLabel("lane graph, waypoint network and a pool of 24 cars");
}
BENCHMARK(BM_BuildTraffic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
