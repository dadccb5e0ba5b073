// Long headless runs of the city's traffic around a moving player, measured from the outside:
// what a player would notice if the traffic went wrong.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "tests/traffic/TrafficCityFixture.h"

namespace {

using engine::Vector3;

// Runs a whole city's pooled traffic frame by frame and judges it from the cars' poses and speeds.
// Drive() steps the runtime and hands every fifth frame to Sample(), which adds its findings to a
// Watch: time stopped alone, time under the terrain, overlapping pairs, cars off the roads and
// distance covered. Footprint and Overlap() supply the geometry for the pairs. The scenarios then
// compare the totals with limits, while the seed test builds its own runtimes and compares where
// the cars end up.
struct Footprint {
    Vector3 center, right, forward;
    float halfWidth = 0.0f, halfLength = 0.0f;
};

// The box must sit on the car's own object. Each half size loses 5 cm, so cars that merely touch
// do not count: two parallel cars side by side must sink about 10 cm into each other first.
Footprint FootprintOf(const TrafficCar& car) {
    const auto* box = car.GetComponent<engine::BoxCollider>();
    const engine::Transform* t = car.transform();
    Footprint f;
    f.center = t->TransformPoint(box->center());
    f.right = t->right();
    f.forward = t->forward();
    f.halfWidth = 0.5f * box->size().x - 0.05f;
    f.halfLength = 0.5f * box->size().z - 0.05f;
    return f;
}

// Separating axes on the ground plane.
bool Overlap(const Footprint& a, const Footprint& b) {
    const Vector3 d{b.center.x - a.center.x, 0.0f, b.center.z - a.center.z};
    // Normalised again after dropping the height, so on a slope the axis keeps length 1 and
    // projections stay in metres.
    const auto flat = [](Vector3 v) { return Vector3(v.x, 0.0f, v.z).normalized(); };
    // A rectangle's opposite sides share a direction, so two axes from each car are all that can
    // separate them.
    const Vector3 axes[] = {flat(a.right), flat(a.forward), flat(b.right), flat(b.forward)};
    for (const Vector3& axis : axes) {
        const auto reach = [&](const Footprint& f) {
            return f.halfWidth * std::fabs(Vector3::Dot(flat(f.right), axis)) +
                   f.halfLength * std::fabs(Vector3::Dot(flat(f.forward), axis));
        };
        // One axis with a gap is enough. Two parallel cars with half widths of 0.95 reach 1.9
        // together: 2.0 m apart sideways they are clear, at 1.8 m this axis does not part them.
        if (std::fabs(Vector3::Dot(d, axis)) > reach(a) + reach(b)) return false;
    }
    return true;
}

// The maxima are in seconds and keep the worst single car, whereas overlaps and offNetwork count
// findings per sample, so a lasting problem is counted again each time.
struct Watch {
    float maxStuck = 0.0f;
    float maxBelow = 0.0f;
    int overlaps = 0;
    int offNetwork = 0;
    int samples = 0;
    float travelled = 0.0f;
    std::string firstProblem;
    // Running clocks per car. Cars are pooled, so an entry outlives a car's parking and Sample()
    // has to zero it.
    std::map<const TrafficCar*, float> stuck, below;
};

class FreeDrivingTest : public TrafficCityTest {
protected:
    // Off the roads a car may still be crossing a junction: the nearest one accepts it up to 4 m
    // beyond its radius, so a radius of 8 allows 12 m, measured on the ground plane.
    bool OnNetwork(const Vector3& p) const {
        const city::CityLayout& c = Layout();
        if (c.RoadAt(p.x, p.z, 1.0f) >= 0) return true;
        const int j = c.NearestJunction(p);
        if (j < 0) return false;
        const Vector3 at = c.junctions[j].position;
        return std::hypot(p.x - at.x, p.z - at.z) <= c.junctions[j].radius + 4.0f;
    }

    // Another car close in front: this one waits in a queue, not on its own.
    static bool Queued(const TrafficCar& car, const std::vector<TrafficCar*>& cars) {
        const engine::Transform* t = car.transform();
        for (const TrafficCar* other : cars) {
            if (other == &car) continue;
            // Measured in this car's own frame, so it works for any heading. A car 8 m ahead and 1
            // m aside makes a queue; one 3 m aside, as in a neighbouring lane, does not.
            const Vector3 local = t->InverseTransformPoint(other->transform()->position());
            if (local.z > 0.0f && local.z < 12.0f && std::fabs(local.x) < 2.5f) return true;
        }
        return false;
    }

    // `dt` is the time between samples, not one frame, because each sample stands for the whole
    // interval.
    void Sample(Watch& w, float dt) {
        const std::vector<TrafficCar*> cars = ActiveCars();
        ++w.samples;
        for (size_t i = 0; i < cars.size(); ++i) {
            TrafficCar& car = *cars[i];
            const Vector3 p = car.transform()->position();
            w.travelled += car.mySpeed * dt;
            float& stopped = w.stuck[&car];
            // Moving at 0.5 m/s or more, or joining a queue, restarts the clock, so maxStuck is
            // the longest unbroken stop.
            stopped = car.mySpeed < 0.5f && !Queued(car, cars) ? stopped + dt : 0.0f;
            w.maxStuck = std::max(w.maxStuck, stopped);
            float& under = w.below[&car];
            under = p.y < Layout().HeightAt(p.x, p.z) - 0.5f ? under + dt : 0.0f;
            w.maxBelow = std::max(w.maxBelow, under);
            if (!OnNetwork(p)) {
                ++w.offNetwork;
                if (w.firstProblem.empty())
                    w.firstProblem = "off the roads at (" + std::to_string(p.x) + ", " +
                                     std::to_string(p.z) + ")";
            }
            // Starting at i + 1 takes each pair once and never compares a car with itself.
            for (size_t k = i + 1; k < cars.size(); ++k) {
                if (!Overlap(FootprintOf(car), FootprintOf(*cars[k]))) continue;
                ++w.overlaps;
                if (w.firstProblem.empty())
                    w.firstProblem = "overlap at t=" + std::to_string(engine::Time::time()) + " (" +
                                     std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
            }
        }
        // A parked car starts its clocks afresh when it comes back.
        for (auto& [car, t] : w.stuck) {
            if (!car->isActiveAndEnabled()) t = 0.0f;
        }
        for (auto& [car, t] : w.below) {
            if (!car->isActiveAndEnabled()) t = 0.0f;
        }
    }

    // With frames of 0.02 s, 300 s are 15000 frames and 3000 samples of 0.1 s each.
    Watch Drive(float seconds) {
        Watch w;
        constexpr int framesPerSample = 5;
        const int frames = static_cast<int>(seconds / runtime.frameDeltaTime());
        for (int f = 0; f < frames; ++f) {
            runtime.Frame();
            if (f % framesPerSample == 0) Sample(w, framesPerSample * runtime.frameDeltaTime());
        }
        return w;
    }
};

struct Scenario {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int cars;
    float nearRange;  // m: wider puts more cars on their wheels
};

// GoogleTest finds this by argument lookup, so it must stay in Scenario's namespace; without it a
// failure would print the raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class FreeDrivingScenarios : public FreeDrivingTest,
                             public ::testing::WithParamInterface<Scenario> {};

// The default traffic, then a dense one with most cars on wheels near the player.
TEST_P(FreeDrivingScenarios, TrafficFlowsForFiveMinutesAroundTheDrivingPlayer) {
    const Scenario& s = GetParam();
    // The pool grows with the scenario, so it is never smaller than the number of cars asked for.
    BuildCity(std::max(s.cars, TrafficBuilder::poolSize), s.cars);
    spawner->nearRange = s.nearRange;
    AddRunner(Layout().defaultPosition, 4000.0f, 11.0f);
    const Watch w = Drive(300.0f);
    EXPECT_EQ(w.overlaps, 0) << w.firstProblem;
    EXPECT_EQ(w.offNetwork, 0) << w.firstProblem;
    EXPECT_LT(w.maxStuck, 30.0f);
    EXPECT_LT(w.maxBelow, 1.0f);
    // The cars drive, not stand: on average well over 5 m/s.
    EXPECT_GT(w.travelled, static_cast<float>(s.cars) * 300.0f * 5.0f);
    std::printf("%s: travelled %.0f m, longest stop alone %.1f s, longest below ground %.1f s\n",
                s.name, w.travelled, w.maxStuck, w.maxBelow);
}

INSTANTIATE_TEST_SUITE_P(City, FreeDrivingScenarios,
                         ::testing::Values(Scenario{"default", TrafficBuilder::carCount, 20.0f},
                                           Scenario{"dense", 40, 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A minute of traffic from a seed, as every pooled car ends it.
std::vector<Vector3> TrafficAfterAMinute(std::uint64_t seed) {
    engine::Runtime runtime;
    runtime.SetFrameDeltaTime(0.02f);
    // Seeded before anything is built, so that random draws during the build repeat as well.
    engine::Random::InitState(seed);
    trafficsim::TrafficSpawner* spawner = nullptr;
    {
        engine::ConstructionScope scope;
        BuildCityGround(city::CityGenerator::FreeFlight());
        spawner = TrafficBuilder::Build(city::CityGenerator::FreeFlight(), nullptr, 24, 24);
        spawner->nearRange = 60.0f;
    }
    runtime.RunFor(60.0);
    std::vector<Vector3> poses;
    // Taken in pool order, so two runs are compared car by car.
    for (const auto& d : spawner->pool()) poses.push_back(d->transform()->position());
    return poses;
}

// The second run with seed 11 follows the first in the same process, so state left over from a run
// would show as a difference. Seed 12 proves that the seed matters at all.
TEST_F(FreeDrivingTest, TheSameSeedDrivesTheSameTraffic) {
    const std::vector<Vector3> first = TrafficAfterAMinute(11);
    EXPECT_EQ(TrafficAfterAMinute(11), first);
    EXPECT_NE(TrafficAfterAMinute(12), first);
}

}  // namespace
