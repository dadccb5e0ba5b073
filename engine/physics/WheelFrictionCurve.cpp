/*
 * Turns slip into a grip coefficient and tells how much of the peak grip is left once a tyre is
 * pushed past it.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        // With a zero extremum slip only s = 0 gets here, and it takes the peak instead of
        // dividing 0 by 0.
        value = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        value = Mathf::Lerp(extremumValue, asymptoteValue,
                            (s - extremumSlip) / (asymptoteSlip - extremumSlip));
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

float WheelFrictionCurve::SlidingFraction(float overload) const {
    const float peak = extremumValue * stiffness;
    if (peak <= 0.0f || extremumSlip <= 0.0f) return 1.0f;
    // With the forward defaults, an overload of 1.5 reads the curve at slip 0.6 and gives 0.75.
    return Evaluate(extremumSlip * std::max(overload, 1.0f)) / peak;
}

}  // namespace engine
