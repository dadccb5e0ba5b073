/*
 * Sorts the keys once at construction, which lets Evaluate find the surrounding pair by binary
 * search.
 */
#include "vehicle/ResponseCurve.h"

#include <algorithm>
#include <cmath>

ResponseCurve::ResponseCurve(std::initializer_list<Key> keys) : keys_(keys) {
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& a, const Key& b) { return a.input < b.input; });
}

float ResponseCurve::Evaluate(float input) const {
    if (keys_.empty() || std::isnan(input)) return 0.0f;
    if (input <= keys_.front().input) return keys_.front().output;
    if (input >= keys_.back().input) return keys_.back().output;
    const auto upper = std::upper_bound(keys_.begin(), keys_.end(), input,
                                        [](float v, const Key& k) { return v < k.input; });
    // The end checks leave a key on each side, and b.input is strictly above the input, so the
    // division below never meets zero.
    const Key& b = *upper;
    const Key& a = *(upper - 1);
    const float t = (input - a.input) / (b.input - a.input);
    return a.output + (b.output - a.output) * t;
}
