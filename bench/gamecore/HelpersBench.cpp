// The helpers that distance culling and the traffic animation call for every object in every
// frame, against the plain math they stand in for.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/CosSinFast.h"
#include "core/Param2Point.h"
#include "core/Utils.h"

namespace {

// Car headings in radians, as the traffic animation passes them (in range), or any angle.
std::vector<float> Angles(bool inRange) {
    // In range, the angles run from 0 to 999 * 0.00628 = 6.27, just short of a full turn;
    // otherwise from -20 to 19.96, several turns either way.
    std::vector<float> angles(1000);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        angles[i] =
            inRange ? 0.00628f * static_cast<float>(i) : -20.0f + 0.04f * static_cast<float>(i);
    }
    return angles;
}

// A fixed spread of 1000 points, x from -1500 to about 1597 and z from 900 down to about -798, so
// every distance benchmark works on the same data.
std::vector<engine::Vector3> Points() {
    std::vector<engine::Vector3> points(1000);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float f = static_cast<float>(i);
        points[i] = {f * 3.1f - 1500.0f, f * 0.01f, 900.0f - f * 1.7f};
    }
    return points;
}

void TableSine(benchmark::State& state) {
    // The table is set up before the timed loop, so its cost stays out of the figures.
    CosSinFast::InitTab();
    const auto angles = Angles(state.range(0) != 0);
    for (auto _ : state) {
        float sum = 0.0f;
        for (float a : angles) sum += CosSinFast::Sine(a) + CosSinFast::Cose(a);
        // Without this the compiler could drop the sum, and the loop with it.
        benchmark::DoNotOptimize(sum);
    }
    // One item is a sine and a cosine of one angle, here and in LibrarySine, so the two rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * angles.size());
}
// Argument 1 takes the angles in range, 0 the wide ones.
BENCHMARK(TableSine)->Arg(1)->Arg(0);

void LibrarySine(benchmark::State& state) {
    const auto angles = Angles(state.range(0) != 0);
    for (auto _ : state) {
        float sum = 0.0f;
        for (float a : angles) sum += std::sin(a) + std::cos(a);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * angles.size());
}
BENCHMARK(LibrarySine)->Arg(1)->Arg(0);

void ManhattanDistance(benchmark::State& state) {
    const auto points = Points();
    const engine::Vector3 camera(12.0f, 3.0f, -40.0f);
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& p : points) sum += Utils::DistanceFast(camera, p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}
BENCHMARK(ManhattanDistance);

// Same points and camera as ManhattanDistance, so the gap between the two is the cost of the
// distance function alone.
void EuclideanDistance(benchmark::State& state) {
    const auto points = Points();
    const engine::Vector3 camera(12.0f, 3.0f, -40.0f);
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& p : points) sum += engine::Vector3::Distance(camera, p);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}
BENCHMARK(EuclideanDistance);

void BearingAndDistance(benchmark::State& state) {
    const auto points = Points();
    const engine::Vector3 viewer(12.0f, 3.0f, -40.0f);
    // One object serves all the points, so its construction is not timed.
    Param2Point geometry;
    for (auto _ : state) {
        for (const auto& p : points) geometry.calculParam(viewer, p, 37.0f);
        benchmark::DoNotOptimize(geometry.angleXZ);
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}
BENCHMARK(BearingAndDistance);

}  // namespace
