#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

class Caller : public engine::Behaviour {
public:
    void Ping() { ++count; }
    int count = 0;
};

// One frame of many objects, each with one updating component: the per-object cost of the loop.
void BM_FrameOfUpdatingObjects(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    runtime.Frame();
    for (auto _ : state) runtime.Frame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(10000);

// Scheduling and firing many named calls (each frame schedules and fires `count` calls).
void BM_ScheduledCalls(benchmark::State& state) {
    engine::Runtime runtime;
    auto* caller = engine::GameObject::Create("c")->AddComponent<Caller>();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) caller->Invoke("Ping", 0.0f, &Caller::Ping);
        runtime.Frame();
    }
    benchmark::DoNotOptimize(caller->count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScheduledCalls)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
