#include "core/CosSinFast.h"

#include <cmath>

#include "core/Config.h"

void CosSinFast::InitTab() {
    constexpr float twoPi = 6.2831855f;
    mconst = lookupTableSize / twoPi;
    // The angle is accumulated, not recomputed from k, so the table matches the one the game
    // was tuned with to the last bit.
    float angle = 0.0f;
    for (int k = 0; k < lookupTableSize; ++k) {
        mSin[k] = std::sin(angle);
        mCos[k] = std::cos(angle);
        angle += twoPi / lookupTableSize;
    }
}

int CosSinFast::Index(float radians) {
    // Reading before start-up built the table would silently give zeros.
    if (mconst == 0.0f) InitTab();
    const float twoPi = Config::TwoPi;
    float r = radians;
    // Headings converted to radians are already in range; only the rest pays for fmod.
    if (!(r >= 0.0f && r < twoPi)) {
        r = std::isfinite(r) ? std::fmod(r, twoPi) : 0.0f;
        if (r < 0.0f) r += twoPi;
    }
    const float scaled = std::floor(r * mconst);
    if (!(scaled >= 0.0f)) return 0;
    return scaled >= lookupTableSize - 1 ? lookupTableSize - 1 : static_cast<int>(scaled);
}
