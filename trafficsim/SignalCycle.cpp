/*
 * Folds a time into the repeating cycle and reads the colour from the phase.
 */
#include "trafficsim/SignalCycle.h"

#include <cmath>

namespace trafficsim {

Signal SignalCycle::At(int group, double time, float offset) const {
    const double cycle = length();
    if (!(cycle > 0.0) || !std::isfinite(time)) return Signal::Red;
    const double half = cycle / 2.0;
    // By default the cycle lasts 38 s, so odd groups run 19 s shifted.
    double t = std::fmod(time + offset + (group % 2 != 0 ? half : 0.0), cycle);
    if (t < 0.0) t += cycle;
    if (t < green) return Signal::Green;
    if (t < green + amber) return Signal::Amber;
    return Signal::Red;
}

}  // namespace trafficsim
