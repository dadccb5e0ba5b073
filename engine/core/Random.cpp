/*
 * Keeps one process-wide PCG32 generator behind every draw, so the seed and the order of calls fix
 * the results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;

    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns a left shift by 32, undefined for a 32-bit value, into 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 generator;
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Pcg32& g = Generator();
    g.state = 0;
    // The increment must be odd for the full period, so the low bit is forced on.
    g.inc = (seed << 1u) | 1u;
    g.Next();
    g.state += seed;
    g.Next();
}

std::uint32_t Random::NextUInt() { return Generator().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiplies and keeps the high 32 bits: with span 6, a draw of 0x80000000 gives offset 3.
    return minInclusive + static_cast<int>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32u);
}

float Random::value() { return static_cast<float>(NextUInt() >> 8u) / static_cast<float>(0xFFFFFF); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
