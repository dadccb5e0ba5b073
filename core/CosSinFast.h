#pragma once

#include <array>

// Sine and cosine from a 1024-entry table: the traffic animation calls them for every car in
// every frame, where a resolution of 2*pi/1024 is plenty.
class CosSinFast {
public:
    CosSinFast() = delete;

    static constexpr int lookupTableSize = 1024;
    static inline std::array<float, lookupTableSize> mSin{};
    static inline std::array<float, lookupTableSize> mCos{};
    static inline float mconst = 0.0f;  // entries per radian

    static void InitTab();
    static float Sine(float radians) { return mSin[Index(radians)]; }
    static float Cose(float radians) { return mCos[Index(radians)]; }
    // The table entry an angle reads: the angle wrapped into [0, 2*pi) times mconst, floored.
    static int Index(float radians);
};
