// The city's costs headless: making the layout, building the static world from it (with the
// physics taking in every collider), a frame of the built city, the car models and the map.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "world/CarModels.h"
#include "world/CityGenerator.h"
#include "world/CityWorldBuilder.h"
#include "world/MinimapImage.h"

namespace {

void BM_GenerateLayout(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(city::CityGenerator::Generate());
}
BENCHMARK(BM_GenerateLayout)->Unit(benchmark::kMillisecond);

// Layout and world together, up to the physics having taken in every collider (the terrain's
// triangle tree is the big part): what loading the city costs.
void BM_BuildCity(benchmark::State& state) {
    size_t objects = 0, renderers = 0;
    for (auto _ : state) {
        auto runtime = std::make_unique<engine::Runtime>();
        const city::CityLayout layout = city::CityGenerator::Generate();
        {
            engine::ConstructionScope scope;
            city::CityWorldBuilder::Build(layout);
        }
        engine::Physics::SyncTransforms();
        objects = runtime->activeScene().objects().size();
        renderers = engine::Renderer::all().size();
        state.PauseTiming();
        runtime.reset();  // tearing the city down is not part of loading it
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["renderers"] = static_cast<double>(renderers);
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildWorldOnly(benchmark::State& state) {
    const city::CityLayout& layout = city::CityGenerator::FreeFlight();
    for (auto _ : state) {
        auto runtime = std::make_unique<engine::Runtime>();
        {
            engine::ConstructionScope scope;
            city::CityWorldBuilder::Build(layout);
        }
        engine::Physics::SyncTransforms();
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWorldOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of the static city with nothing moving: the cost its thousands of objects add.
void BM_StaticCityFrame(benchmark::State& state) {
    engine::Runtime runtime;
    {
        engine::ConstructionScope scope;
        city::CityWorldBuilder::Build(city::CityGenerator::FreeFlight());
    }
    runtime.RunFrames(10);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_StaticCityFrame)->Unit(benchmark::kMicrosecond);

void BM_CarModel(benchmark::State& state) {
    engine::Runtime runtime;
    int n = 0;
    for (auto _ : state) {
        engine::ConstructionScope scope;
        engine::Object::DestroyImmediate(
            city::CarModels::Build(n++ % city::CarModels::kCount + 1).root);
    }
}
BENCHMARK(BM_CarModel)->Unit(benchmark::kMicrosecond);

void BM_Minimap(benchmark::State& state) {
    const city::CityLayout& layout = city::CityGenerator::FreeFlight();
    for (auto _ : state) benchmark::DoNotOptimize(city::MinimapImage::Draw(layout));
}
BENCHMARK(BM_Minimap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
