#pragma once

#include <cstdint>

namespace engine {

// The one seeded generator every game draw comes from (PCG32), so a run is reproducible from its
// seed. Back-ends that need noise keep their own generator and never draw from this one.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static std::uint32_t NextUInt();
};

}  // namespace engine
