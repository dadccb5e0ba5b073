#pragma once

namespace engine {

// Tyre grip against slip: rises linearly to `extremumValue` at `extremumSlip`, falls to
// `asymptoteValue` at `asymptoteSlip` and stays there. Values are friction coefficients (force /
// load); `stiffness` scales the whole curve (a wet road, a drift tyre).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float Evaluate(float slip) const;
    // The sliding grip as a fraction of the peak, for a demand `overload` times the peak (>= 1).
    float SlidingFraction(float overload) const;

    static WheelFrictionCurve Forward() { return {}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

}  // namespace engine
