/*
 * Steps a 64-bit state by a fixed amount and scrambles it, so equal seeds repeat the same
 * sequence.
 */
#include "world/CityRandom.h"

namespace city {

std::uint64_t CityRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float CityRandom::Value() {
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int CityRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo));
}

}  // namespace city
