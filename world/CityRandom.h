#pragma once

#include <cstdint>

namespace city {

// The city's own generator (SplitMix64). The city must come out the same whatever seed the game
// runs with, so it never draws from engine::Random.
class CityRandom {
public:
    explicit CityRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, 1).
    float Value();
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    // Uniform integer in [lo, hi); lo when the range is empty.
    int Range(int lo, int hi);
    bool Chance(float probability) { return Value() < probability; }

private:
    std::uint64_t state_;
};

}  // namespace city
